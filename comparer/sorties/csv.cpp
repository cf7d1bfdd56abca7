#include "comparer/sorties/csv.hpp"

#include <cstdio>

#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// A cell as RFC 4180 quotes it. A cell that a spreadsheet would take for a
// formula starts with an apostrophe, which makes it text.
std::string cellule(const std::string& octets) {
    std::string texte = lisible(octets);
    if (!texte.empty() &&
        std::string_view("=+-@\t\r").find(texte[0]) != std::string::npos)
        texte = "'" + texte;
    if (texte.find_first_of(",\"\r\n") == std::string::npos) return texte;
    std::string cite = "\"";
    for (const char c : texte) cite += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cite + "\"";
}

std::string ligne(const std::vector<std::string>& cellules) {
    std::string texte;
    for (const std::string& c : cellules)
        texte += (texte.empty() ? "" : ",") + cellule(c);
    return texte + "\r\n";
}

}  // namespace

std::string enCsv(const Classe& classe) {
    // The byte order mark first: a spreadsheet then reads the text as UTF-8.
    std::string texte =
        "\xef\xbb\xbf" + ligne({"eleve", "exercice", "statut", "solution", "cas_fixes",
                                "essais", "trouvee", "entree", "executions_de_reduction",
                                "secondes", "graine", "rejeu"});
    for (const Bilan& b : classe.bilans) {
        texte += ligne({b.eleve, b.exercice, motDuVerdict(b.verdict), b.solution,
                        std::to_string(b.casJoues), std::to_string(b.essaisJoues),
                        b.constat ? b.constat->ouTrouvee : "",
                        b.constat ? montrer(b.constat->entree) : "",
                        b.constat ? std::to_string(b.constat->executionsDeReduction) : "",
                        enSecondes(b.secondes), std::to_string(classe.graine),
                        b.constat ? b.constat->rejeu : ""});
    }
    return texte;
}

}  // namespace comparer
