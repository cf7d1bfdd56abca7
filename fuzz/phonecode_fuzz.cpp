/*
 * Runs phonecode on the raw input and checks the shape of its code against that input, without
 * computing the expected code itself. Empty input must be refused with nothing on stdout.
 */
#include <cstddef>
#include <cstdint>

#include "phonecode/phonecode.hpp"
#include "propriete.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(phonecode::run, entree);
    exigerStatutEtErreur(r, phonecode::NOM, {0, INUTILISABLE});
    exiger((r.statut == INUTILISABLE) == entree.empty(), "only empty input is unusable");
    if (r.statut == INUTILISABLE) {
        exiger(r.sortie.empty(), "nothing on stdout for empty input");
        return 0;
    }
    exiger(commencePar(r.sortie, "==> "), "the arrow first");
    // Skips the four characters of "==> ", whose presence was just checked.
    const std::string code = r.sortie.substr(4);
    exiger(code.size() >= 1 && code.size() <= 4, "one to four characters");
    exiger(code[0] == entree[0], "the first character as it stands");
    for (std::size_t i = 1; i < code.size(); ++i) {
        exiger(phonecode::estVoyelle(code[i]) == 0, "no vowel after the first");
        // The search starts at index 1, so a character found only at the start of the input
        // doesn't count.
        exiger(entree.find(code[i], 1) != std::string::npos, "characters of the input");
    }
    return 0;
}
