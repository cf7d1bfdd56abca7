/*
 * Ties each exercise's name to its model's run, its examples and its input generator in one
 * constant table, with the functions that search it and play a model. The table's order shows
 * elsewhere: the help lists the names in it, and --exercices sorts its choice by it.
 */
#include "comparer/modeles.hpp"

#include <array>
#include <utility>

#include "common/jeu.hpp"
#include "digitloop/digitloop.hpp"
#include "digitloop/exemples.hpp"
#include "phonecode/exemples.hpp"
#include "phonecode/phonecode.hpp"
#include "runexpand/exemples.hpp"
#include "runexpand/runexpand.hpp"
#include "square/normcheck.hpp"
#include "square/normcheck_exemples.hpp"
#include "square/squarecheck.hpp"
#include "square/squarecheck_exemples.hpp"
#include "stepcalc/exemples.hpp"
#include "stepcalc/stepcalc.hpp"
#include "tree/treedriver.hpp"
#include "tree/treedriver_exemples.hpp"

namespace comparer {

namespace {

const std::array<Modele, 7> MODELES = {{
    {squarecheck::NOM, squarecheck::run, squarecheck::exemples, genererCarre},
    {normcheck::NOM, normcheck::run, normcheck::exemples, genererCarre},
    {runexpand::NOM, runexpand::run, runexpand::exemples, genererMot},
    {stepcalc::NOM, stepcalc::run, stepcalc::exemples, genererCalcul},
    {digitloop::NOM, digitloop::run, digitloop::exemples, genererNombre},
    {phonecode::NOM, phonecode::run, phonecode::exemples, genererNom},
    {treedriver::NOM, treedriver::run, treedriver::exemples, genererArbre},
}};

}  // namespace

std::span<const Modele> modeles() { return MODELES; }

std::vector<std::string> casFixes(const Modele& modele) {
    std::vector<std::string> entrees;
    // Only the inputs are kept, in the examples' order.
    for (const commun::Exemple& e : modele.exemples()) entrees.push_back(e.entree);
    return entrees;
}

// The match is exact. The pointer leads into the constant table, so a Requete can hold it without
// owning anything.
const Modele* trouverModele(std::string_view nom) {
    for (const Modele& m : MODELES) {
        if (m.nom == nom) return &m;
    }
    return nullptr;
}

Attendu jouer(const Modele& modele, const std::string& entree) {
    commun::Jeu jeu = commun::jouer(modele.run, entree);
    // jeu is local and not read again, so its output can be moved out instead of copied.
    return {jeu.statut, std::move(jeu.sortie)};
}

}  // namespace comparer
