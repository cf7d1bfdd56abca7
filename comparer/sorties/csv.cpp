#include "comparer/sorties/csv.hpp"

#include <cstdio>

#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// What a spreadsheet takes for the start of a formula.
bool ouvreUneFormule(char c) {
    return std::string_view("=+-@\t\r").find(c) != std::string::npos;
}

// The text with an apostrophe, which makes it text, before every formula
// that a spreadsheet could read in it: at its start, and after each comma
// or semicolon, where a spreadsheet that splits on either (as a French
// locale does on ';') starts a cell.
std::string sansFormule(const std::string& texte) {
    std::string sur;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const bool debutDeCellule = i == 0 || texte[i - 1] == ',' || texte[i - 1] == ';';
        if (debutDeCellule && ouvreUneFormule(texte[i])) sur += '\'';
        sur += texte[i];
    }
    return sur;
}

// A cell as RFC 4180 quotes it, with no formula in it.
std::string cellule(const std::string& octets) {
    std::string texte = sansFormule(lisibleDansUnePage(octets));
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
                        b.constat ? montrerAuTerminal(b.constat->entree) : "",
                        b.constat ? std::to_string(b.constat->executionsDeReduction) : "",
                        enSecondes(b.secondes), std::to_string(classe.graine),
                        b.constat ? b.constat->rejeu : ""});
    }
    return texte;
}

}  // namespace comparer
