#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "comparer/bilan/bilan.hpp"
#include "comparer/recherche/difference.hpp"

namespace comparer {

// What the model gives for an input, or nothing when the input is not to
// be played (the model finds it unusable).
using JouerLeModele = std::function<std::optional<Attendu>(const std::string& entree)>;

// The candidate's run on an input, or nothing when the system failed it,
// its command could not start, or comparer must stop.
using LancerLeCandidat =
    std::function<std::optional<Execution>(const std::string& entree)>;

// The finding shrunk: from constat (its input and both runs on it, of that
// kind of difference), the smallest input found for which the candidate
// still differs from the model in the same kind, both runs made on it
// again, and the runs that shrinking took. Nothing when the last run could
// not be made. Shrinking stops when echeance is passed.
std::optional<Constat> reduireLeConstat(Constat constat, const TypeDeDifference& type,
                                        const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        std::chrono::steady_clock::time_point echeance);

}  // namespace comparer
