#pragma once
#include <string>

#include "comparer/recherche/reduction.hpp"

// The passes of shrinking that make the numbers of an input simpler.

namespace comparer {

// One pass over the numbers of the input, each made simpler ("0", "1", a
// digit fewer, half); true when one was.
bool simplifierLesNombres(std::string& entree, const Juge& juge);

// Several numbers changed together, where one change at a time breaks what
// the fault needs (a magic square stays magic): every number equal to one
// value made the same simpler one, then every number moved by one step;
// true when that made one simpler.
bool simplifierEnsemble(std::string& entree, const Juge& juge);

}  // namespace comparer
