#pragma once
#include <vector>

#include "common/exemple.hpp"

namespace normcheck {

// The worked examples of the dialogue, one row each: the tests check them,
// comparer tries their inputs first.
const std::vector<commun::Exemple>& exemples();

}  // namespace normcheck
