#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/lancement.hpp"
#include "comparer/generateurs.hpp"
#include "comparer/rapport.hpp"

namespace comparer {

// One exercise: its model's dialogue, its fixed cases and its generator.
struct Modele {
    std::string_view nom;
    commun::Dialogue run;
    std::vector<std::string> (*casFixes)();
    std::string (*generer)(Hasard&, std::size_t taille);
};

// The seven exercises, in the README's order.
std::span<const Modele> modeles();

// The exercise of that name, or null.
const Modele* trouverModele(std::string_view nom);

// What the model writes on stdout for entree, and its status, from its run
// called in-process.
Attendu jouer(const Modele& modele, const std::string& entree);

}  // namespace comparer
