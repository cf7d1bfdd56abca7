#pragma once
#include <iosfwd>

#include "comparer/options.hpp"

namespace comparer {

// comparer --classe: every learner's solution of every exercise (or the
// pairs of one share), compiled where it is a source, each tried as one
// candidate is; the grid and the failures' reports on out, the reports
// asked for in their files. 0 when every present solution agrees, 1 when
// one differs or does not compile, 2 on misuse, 3 when the system fails.
int comparerLaClasse(const Options& o, std::ostream& out, std::ostream& err,
                     bool (*arreter)(), bool progression);

// comparer --fusionner: the reports of the whole class from its shares.
int fusionnerLesParts(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace comparer
