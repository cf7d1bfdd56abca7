#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace comparer {

using Predicat = std::function<bool(const std::string&)>;

// A smaller input for which differe still holds, differe holding for entree:
// chunks removed, from halves down to single bytes, each number made simpler
// ("0", "1", a digit fewer, half), then several together (all the numbers of
// one value at once, all moved by one step), for as long as one of them
// helps; then each byte made as simple as it can (a digit 0 or 1, a letter a,
// blanks one space); last, a number and the sign or letter glued right
// after it set apart by a blank, where that keeps the difference. Stops
// when echeance is passed.
std::string reduire(std::string entree, const Predicat& differe,
                    std::chrono::steady_clock::time_point echeance);

}  // namespace comparer
