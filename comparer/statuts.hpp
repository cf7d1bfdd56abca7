#pragma once
#include <string_view>

#include "common/probleme.hpp"

// comparer's name, which begins its lines on stderr, and its exit statuses.

namespace comparer {

constexpr std::string_view NOM = "comparer";

constexpr int STATUT_ACCORD = 0;
constexpr int STATUT_DIFFERENCE = 1;
constexpr int STATUT_MAUVAIS_USAGE = commun::STATUT_ENTREE_INUTILISABLE;
// Stopped by a signal: not a status that is returned, the signal ends it.
constexpr int STATUT_INTERROMPU = -1;

}  // namespace comparer
