#pragma once
#include <string>

// The words and numbers of comparer's texts.

namespace comparer {

// n and the noun, which takes an s past one: "1 octet", "2 octets".
std::string compter(long long n, const std::string& nom);

// Seconds with three decimals, as every report gives them: "1.250".
std::string enSecondes(double secondes);

// What every report says of a command that could not start.
constexpr const char* LANCEMENT_IMPOSSIBLE = "impossible de lancer la commande";

}  // namespace comparer
