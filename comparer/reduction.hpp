#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace comparer {

using Predicat = std::function<bool(const std::string&)>;

// A smaller input for which differe still holds, differe holding for entree:
// chunks removed, from halves down to single bytes, then each number made
// simpler ("0", "1", a digit fewer, half), for as long as one of them helps
// and echeance is not passed.
std::string reduire(std::string entree, const Predicat& differe,
                    std::chrono::steady_clock::time_point echeance);

}  // namespace comparer
