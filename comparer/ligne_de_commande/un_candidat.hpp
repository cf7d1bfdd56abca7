#pragma once
#include <iosfwd>

#include "comparer/ligne_de_commande/options.hpp"

namespace comparer {

// comparer PROGRAMME -- COMMANDE: one candidate, a class of one pair. Its
// finding is written on out as it is found; 0 when every run agrees, 1 on
// a difference, 2 when its command cannot be started, 3 when the system
// fails; STATUT_INTERROMPU when arreter() said to stop.
int comparerUnCandidat(const Options& o, std::ostream& out, std::ostream& err,
                       bool (*arreter)());

}  // namespace comparer
