/*
 * Runs digitloop on the raw input, then reads the number again with the same reader and predicts
 * the whole output line from it. Unusable input ends the check early, once stdout is known to be
 * empty.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "common/lecture.hpp"
#include "digitloop/digitloop.hpp"
#include "propriete.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(digitloop::run, entree);
    exigerStatutEtErreur(r, digitloop::NOM, {0, INUTILISABLE});
    if (r.statut == INUTILISABLE) {
        exiger(r.sortie.empty(), "nothing on stdout without a number");
        return 0;
    }
    std::istringstream in(entree);
    int n = 0;
    exiger(commun::lireEntier(&n, in) == commun::Lecture::reussie,
           "the number reads again");
    // Widened before the absolute value, since the lowest int has no positive counterpart in int.
    const long long magnitude = std::llabs(static_cast<long long>(n));
    // Up to 999 the multiples of 111 are 0, 111, 222 and so on: -222 gives 222 and expects 0,
    // while 100 leaves a remainder and expects 495.
    const bool chiffresEgaux = magnitude <= 999 && magnitude % 111 == 0;
    const int point = chiffresEgaux ? 0 : 495;
    exiger(r.sortie == "Nombre: " + std::to_string(n) +
                           " Convergence: " + std::to_string(point) + " \n",
           "the fixed point is 0 exactly for the repdigits, 495 otherwise");
    return 0;
}
