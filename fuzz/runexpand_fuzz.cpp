/*
 * Runs runexpand on the raw input and checks its output by symmetry: the same text must stand on
 * both sides of a marker, within a length bound tied to the input size.
 */
#include <cstddef>
#include <cstdint>

#include "propriete.hpp"
#include "runexpand/runexpand.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(runexpand::run, entree);
    exigerStatutEtErreur(r, runexpand::NOM, {1, INUTILISABLE});
    if (r.statut == INUTILISABLE) {
        exiger(r.sortie.empty(), "nothing on stdout without a word");
        return 0;
    }
    // One string written twice around the marker.
    exiger(r.sortie.size() >= 5 && (r.sortie.size() - 5) % 2 == 0, "even halves");
    // The marker takes 5 characters: "aaa---->aaa" has 11, so each half has (11 - 5) / 2 = 3.
    const std::size_t moitie = (r.sortie.size() - 5) / 2;
    exiger(r.sortie.compare(moitie, 5, "---->") == 0, "the marker in the middle");
    exiger(r.sortie.compare(0, moitie, r.sortie, moitie + 5, moitie) == 0,
           "the expansion written twice");
    exiger(moitie >= 1 && moitie <= 10 * size, "at most ten characters per input byte");
    return 0;
}
