#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialogue.hpp"
#include "common/exemple.hpp"
#include "common/tirage.hpp"
#include "comparer/bilan/execution.hpp"

namespace comparer {

// One exercise: its model's dialogue, its worked examples (whose inputs are
// the fixed cases) and its generator.
struct Modele {
    std::string_view nom;
    commun::Dialogue run;
    const std::vector<commun::Exemple>& (*exemples)();
    std::string (*generer)(Hasard&, std::size_t taille);
    // Every line of its output is of one kind, whatever its letters (the
    // input's): a difference keeps its kind when they change.
    bool lignesDUneSorte = false;
};

// The recorded exercises, in the record's order (the README's).
std::span<const Modele> modeles();

// The inputs of the exercise's worked examples, in their order.
std::vector<std::string> casFixes(const Modele& modele);

// The exercise of that name, or null.
const Modele* trouverModele(std::string_view nom);

// What the model writes on stdout for entree, and its status, from its run
// called in-process.
Attendu jouer(const Modele& modele, const std::string& entree);

}  // namespace comparer
