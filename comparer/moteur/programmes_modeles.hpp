#pragma once
#include <optional>
#include <string>

// The programs that comparer is installed with: its runner and the model's
// program of each exercise, side by side.

namespace comparer {

// The runner: beside comparer's own executable, unless COMPARER_EXECUTANT
// names another (the tests, which call comparer in their own process).
std::string cheminExecutant();

// The exercise whose installed model program (beside the runner) holds
// exactly these bytes: a learner who hands in a copy of it has done none of
// the work. Empty when none does.
std::optional<std::string> modeleDeMemesOctets(const std::string& octets);

}  // namespace comparer
