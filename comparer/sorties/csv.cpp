#include "comparer/sorties/csv.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "comparer/sorties/grille.hpp"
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
std::string cellule(const std::string& octets, char separateur) {
    std::string texte = sansFormule(lisibleDansUnePage(octets));
    if (texte.find_first_of(std::string(1, separateur) + "\"\r\n") == std::string::npos)
        return texte;
    std::string cite = "\"";
    for (const char c : texte) cite += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cite + "\"";
}

std::string ligne(const std::vector<std::string>& cellules, char separateur = ',') {
    std::string texte;
    for (std::size_t k = 0; k < cellules.size(); ++k)
        texte +=
            (k == 0 ? "" : std::string(1, separateur)) + cellule(cellules[k], separateur);
    return texte + "\r\n";
}

// The byte order mark: a spreadsheet then reads the text as UTF-8.
constexpr const char* BOM = "\xef\xbb\xbf";

}  // namespace

std::string enCsv(const Classe& classe) {
    std::string texte =
        BOM + ligne({"eleve", "exercice", "statut", "solution", "cas_fixes", "essais",
                     "trouvee", "entree", "executions_de_reduction", "secondes", "graine",
                     "rejeu"});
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

std::string enNotes(const Classe& classe) {
    const std::size_t n = classe.exercices.size();
    std::vector<std::string> titres = {"élève"};
    titres.insert(titres.end(), classe.exercices.begin(), classe.exercices.end());
    titres.emplace_back(MOT_DES_TOTAUX);
    std::string texte = BOM + ligne(titres, ';');
    std::vector<Reussites> parExercice(n);
    for (std::size_t i = 0; i < classe.bilans.size();) {
        // A learner's pairs, in the exercises' order; a share may hold only
        // some of them.
        const std::string& eleve = classe.bilans[i].eleve;
        std::vector<std::string> cellules(n + 2);
        cellules[0] = eleve;
        Reussites siennes;
        for (; i < classe.bilans.size() && classe.bilans[i].eleve == eleve; ++i) {
            const Bilan& b = classe.bilans[i];
            const auto k = static_cast<std::size_t>(
                std::find(classe.exercices.begin(), classe.exercices.end(), b.exercice) -
                classe.exercices.begin());
            if (k == n) continue;
            cellules[k + 1] = motDuVerdict(b.verdict);
            siennes.ajouter(b);
            parExercice[k].ajouter(b);
        }
        cellules[n + 1] = siennes.texte();
        texte += ligne(cellules, ';');
    }
    std::vector<std::string> totaux = {MOT_DES_TOTAUX};
    for (const Reussites& r : parExercice) totaux.push_back(r.texte());
    totaux.emplace_back();
    return texte + ligne(totaux, ';');
}

}  // namespace comparer
