/*
 * Runs squarecheck on the raw input and checks that it ends with a verdict. The square is then
 * read again from the same bytes, and if it holds 1 to 9 once each, normcheck runs on them too and
 * must reach the same verdict.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "propriete.hpp"
#include "square/matrice.hpp"
#include "square/normcheck.hpp"
#include "square/squarecheck.hpp"

// squarecheck, and its agreement with normcheck on squares of 1 to 9.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(squarecheck::run, entree);
    exigerStatutEtErreur(r, squarecheck::NOM, {1, INUTILISABLE});
    if (r.statut == INUTILISABLE) {
        exiger(r.sortie.empty(), "nothing on stdout for an unusable square");
        return 0;
    }
    const bool magique = finitPar(r.sortie, "\nMAGIQUE");
    exiger(magique || finitPar(r.sortie, "\nNon"), "the verdict ends the output");

    std::istringstream in(entree);
    Matrice m{};
    exiger(lireMatrice(m, 3, in) == commun::Lecture::reussie, "the square reads again");
    int tri[9];
    std::copy(m, m + 9, tri);
    std::sort(tri, tri + 9);
    bool unANeuf = true;
    // Once sorted, the nine values must equal their index plus one: a square with two 1s has
    // tri[1] == 1 instead of 2, and normcheck is not run.
    for (int i = 0; i < 9; ++i) unANeuf = unANeuf && tri[i] == i + 1;
    if (unANeuf) {
        const Resultat n = jouer(normcheck::run, entree);
        exiger(finitPar(n.sortie, "MAGIQUE NORMAL") == magique,
               "squarecheck and normcheck agree on 1 to 9");
    }
    return 0;
}
