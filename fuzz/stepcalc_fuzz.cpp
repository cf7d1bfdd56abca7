/*
 * Runs stepcalc on the raw input and parses what it prints, line by line: the starting digit, an
 * empty line, then the steps. The form of each line is checked, but not the computed results.
 */
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "propriete.hpp"
#include "stepcalc/stepcalc.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(stepcalc::run, entree);
    exigerStatutEtErreur(r, stepcalc::NOM, {0, INUTILISABLE});
    if (r.statut == 0) exiger(entree.find('=') != std::string::npos, "an '=' was read");
    // Printing nothing is accepted with either status, and there is then no line to parse.
    if (r.sortie.empty()) return 0;

    // The starting digit, an empty line, then step lines with a known sign
    // and a single-digit operand.
    std::istringstream lignes(r.sortie);
    std::string ligne;
    std::getline(lignes, ligne);
    exiger(ligne.size() == 8 && ligne[0] >= '0' && ligne[0] <= '9' &&
               ligne.substr(1) == ".000000",
           "the starting digit");
    std::getline(lignes, ligne);
    exiger(ligne.empty(), "an empty line after the starting digit");
    while (std::getline(lignes, ligne)) {
        const std::size_t signe = ligne.find(" signe: ");
        exiger(commencePar(ligne, "f1:") && signe != std::string::npos, "a step line");
        // The text after the 8 characters of " signe: " has fixed places: in "+ f2: 3.000000 = "
        // the sign is at 0, the digit at 6, and the result starts at 17, hence the size above 17.
        const std::string suite = ligne.substr(signe + 8);
        exiger(
            suite.size() > 17 && (suite[0] == '+' || suite[0] == '-' || suite[0] == '*'),
            "the sign is an operator");
        exiger(suite.compare(1, 5, " f2: ") == 0 && suite[6] >= '0' && suite[6] <= '9' &&
                   suite.compare(7, 10, ".000000 = ") == 0,
               "the operand is one digit");
    }
    // getline also accepts a last line with no newline, so the ending is checked on the whole
    // output.
    exiger(r.sortie.back() == '\n', "every line ends");
    return 0;
}
