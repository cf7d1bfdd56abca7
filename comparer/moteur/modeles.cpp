/*
 * Keeps the table of exercises, constant for the whole program, and answers from it: what callers
 * receive are views or pointers into that table, never copies they would have to free.
 */
#include "comparer/moteur/modeles.hpp"

#include <array>
#include <utility>

#include "common/jeu.hpp"
#include "comparer/moteur/modeles_enregistres.hpp"

namespace comparer {

namespace {

// Every recorded program, in the record's order: the README's.
const std::array<Modele, NOMBRE_DE_MODELES> MODELES = {{MODELES_ENREGISTRES}};

}  // namespace

std::span<const Modele> modeles() { return MODELES; }

std::vector<std::string> casFixes(const Modele& modele) {
    std::vector<std::string> entrees;
    for (const commun::Exemple& e : modele.exemples()) entrees.push_back(e.entree);
    return entrees;
}

const Modele* trouverModele(std::string_view nom) {
    // Compares whole names, case included; the first match in the table's order wins.
    for (const Modele& m : MODELES) {
        if (m.nom == nom) return &m;
    }
    return nullptr;
}

Attendu jouer(const Modele& modele, const std::string& entree) {
    commun::Jeu jeu = commun::jouer(modele.run, entree);
    return {jeu.statut, std::move(jeu.sortie)};
}

}  // namespace comparer
