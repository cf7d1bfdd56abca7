#pragma once
#include <iosfwd>

#include "comparer/bilan/bilan.hpp"

// The class for a person: the grid, and the reports of what failed.

namespace comparer {

// The grid: a line of the exercises' names, then one line per learner of
// the share with a column per exercise, then a line of totals.
void ecrireGrille(std::ostream& out, const Classe& classe);

// For each pair that failed, in the grid's order: the report of its
// difference, the compiler's first lines, or why it could not start.
void ecrireLesEchecs(std::ostream& out, const Classe& classe);

}  // namespace comparer
