#pragma once
#include <iosfwd>
#include <string>

#include "comparer/modes/progression.hpp"
#include "comparer/moteur/requete.hpp"

namespace comparer {

// comparer PROGRAMME -- COMMANDE: one candidate, a class of one pair. Its
// finding is written on out as it is found; 0 when every run agrees, 1 on
// a difference, 2 when its command cannot be started, 3 when the system
// fails; STATUT_INTERROMPU when arreter() said to stop.
int comparerUnCandidat(const Requete& o, const Terminal& terminal, std::ostream& out,
                       std::ostream& err, bool (*arreter)());

// The same for a candidate made ready (its command in a copy of its
// folder, a compiled program's replay): then the reports asked for, a class
// of one learner, before the finding.
int comparerLeTravail(const Requete& o, const Travail& travail, const Terminal& terminal,
                      std::ostream& out, std::ostream& err, bool (*arreter)());

}  // namespace comparer
