#pragma once
#include <string>

// The words and numbers of comparer's texts.

namespace comparer {

// n and the noun, which takes an s past one: "1 octet", "2 octets".
std::string compter(long long n, const std::string& nom);

}  // namespace comparer
