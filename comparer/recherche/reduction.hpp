#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace comparer {

using Predicat = std::function<bool(const std::string&)>;

// What shrinking asks of the runs. premier: of the tries of one step, in
// their order, the first for which the difference stays, the one that
// trying them one after the other keeps; nothing when none does or the
// runs are spent. epuise: no run is left to make. largeur: how many tries
// are worth judging at once (the workers that can run them).
struct Juge {
    std::function<std::optional<std::size_t>(const std::vector<std::string>&)> premier;
    std::function<bool()> epuise;
    std::size_t largeur = 1;
};

// A smaller input for which the difference still holds, holding for
// entree: each blank made a space, each word and each long run of one byte
// removed or cut short, each number made simpler ("0", "1", a digit fewer,
// half), then several together (all the numbers of one value at once, all
// moved by one step), then chunks removed, from halves down to single
// bytes, for as long as one of them helps; then each byte made as simple as
// it can (a digit 0 or 1, a letter a, blanks one space); last, a number and
// the sign or letter glued right after it set apart by a blank, where that
// keeps the difference. The result is the same for any largeur.
std::string reduire(std::string entree, const Juge& juge);

// The same, one try at a time, until echeance.
std::string reduire(std::string entree, const Predicat& differe,
                    std::chrono::steady_clock::time_point echeance);

}  // namespace comparer
