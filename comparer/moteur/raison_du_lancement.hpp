#pragma once
#include <string>

#include "lanceur/lanceur.hpp"

namespace comparer {

// Why the candidate's command could not start, from exec's errno: the
// system's reason, and when it is a permission, which uid the candidate runs
// as and what to do; or, when programme is a folder, that it is one.
std::string raisonDuLancement(int erreur, const lanceur::Identite& identite,
                              const std::string& programme = {});

}  // namespace comparer
