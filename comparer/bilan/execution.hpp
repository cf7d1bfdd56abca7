#pragma once
#include <string>

#include "lanceur/lanceur.hpp"

namespace comparer {

// How one run of the candidate went.
using Execution = lanceur::Resultat;

// What the model gave for an input.
struct Attendu {
    int statut;
    std::string sortie;
};

}  // namespace comparer
