#include "comparer/modeles.hpp"

#include <array>
#include <sstream>

#include "digitloop/digitloop.hpp"
#include "phonecode/phonecode.hpp"
#include "runexpand/runexpand.hpp"
#include "square/normcheck.hpp"
#include "square/squarecheck.hpp"
#include "stepcalc/stepcalc.hpp"
#include "tree/treedriver.hpp"

namespace comparer {

namespace {

const std::array<Modele, 7> MODELES = {{
    {squarecheck::NOM, squarecheck::run, casSquarecheck, genererCarre},
    {normcheck::NOM, normcheck::run, casNormcheck, genererCarre},
    {runexpand::NOM, runexpand::run, casRunexpand, genererMot},
    {stepcalc::NOM, stepcalc::run, casStepcalc, genererCalcul},
    {digitloop::NOM, digitloop::run, casDigitloop, genererNombre},
    {phonecode::NOM, phonecode::run, casPhonecode, genererNom},
    {treedriver::NOM, treedriver::run, casTreedriver, genererArbre},
}};

}  // namespace

std::span<const Modele> modeles() { return MODELES; }

const Modele* trouverModele(std::string_view nom) {
    for (const Modele& m : MODELES) {
        if (m.nom == nom) return &m;
    }
    return nullptr;
}

Attendu jouer(const Modele& modele, const std::string& entree) {
    std::istringstream in(entree);
    std::ostringstream out;
    std::ostringstream err;
    const int statut = modele.run(in, out, err);
    return {statut, out.str()};
}

}  // namespace comparer
