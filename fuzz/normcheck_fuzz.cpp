#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "propriete.hpp"
#include "square/normcheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(normcheck::run, entree);
    exigerStatutEtErreur(r, normcheck::NOM, {1, INUTILISABLE});
    if (r.statut == INUTILISABLE) {
        exiger(r.sortie.empty(), "nothing on stdout for an unusable square");
        return 0;
    }
    // Three lines of the square, the cleared table and up to nine more, and a
    // last line with no newline.
    const auto lignes = std::count(r.sortie.begin(), r.sortie.end(), '\n');
    exiger(lignes >= 4 && lignes <= 13, "two to ten lines of the table");
    const std::string derniere = r.sortie.substr(r.sortie.rfind('\n') + 1);
    const bool normal = finitPar(derniere, "MAGIQUE NORMAL");
    exiger(normal || finitPar(derniere, "Non"), "the verdict ends the output");
    if (normal) exiger(derniere == "15MAGIQUE NORMAL" && lignes == 13, "a normal square");
    return 0;
}
