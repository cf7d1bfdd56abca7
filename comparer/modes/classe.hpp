#pragma once
#include <iosfwd>
#include <optional>

#include "comparer/bilan/bilan.hpp"
#include "comparer/modes/progression.hpp"
#include "comparer/moteur/requete.hpp"

namespace comparer {

// comparer --classe: every learner's solution of every exercise (or the
// pairs of one share), compiled where it is a source, each tried as one
// candidate is; the grid and the failures' reports on out, the reports
// asked for in their files. 0 when every present solution agrees, 1 when
// one differs or does not compile, 2 on misuse, 3 when the system fails.
int comparerLaClasse(const Requete& o, const Terminal& terminal, std::ostream& out,
                     std::ostream& err, bool (*arreter)());

// For a merge: the inputs that the merged class shares, sought on the
// solutions of the class folder of o (its learners those of the shares,
// its runs under the same limits). Nothing, or comparer's status.
std::optional<int> ajouterLesCommunes(Classe& classe, const Requete& o, std::ostream& err,
                                      bool (*arreter)());

}  // namespace comparer
