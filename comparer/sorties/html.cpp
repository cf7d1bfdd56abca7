#include "comparer/sorties/html.hpp"

#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// Text from anywhere (a learner's folder name, an output, a compiler's
// message) as HTML text or an attribute's value: never markup.
std::string echapper(const std::string& octets) {
    std::string texte;
    for (const char c : lisibleDansUnePage(octets)) {
        switch (c) {
            case '&': texte += "&amp;"; break;
            case '<': texte += "&lt;"; break;
            case '>': texte += "&gt;"; break;
            case '"': texte += "&quot;"; break;
            case '\'': texte += "&#39;"; break;
            default: texte += c;
        }
    }
    return texte;
}

const char* classeDuVerdict(Verdict v) {
    switch (v) {
        case Verdict::ok: return "ok";
        case Verdict::faux: return "faux";
        case Verdict::delai: return "delai";
        case Verdict::absent: return "absent";
        case Verdict::neCompilePas: return "compile";
        case Verdict::neDemarrePas:
        case Verdict::lienExterne:
        case Verdict::illisible: return "demarre";
        case Verdict::copieDuModele: return "faux";
    }
    return "";
}

// Colours for the screen; in print, the words say it all and the colours
// stay light. Every report is on the page, so that printing shows them.
constexpr const char* STYLE = R"(
body { font-family: system-ui, sans-serif; margin: 1.5rem; color: #111; }
table.grille, table.communes { border-collapse: collapse; }
table.communes { margin-top: 0.8rem; }
.communes caption { text-align: left; font-weight: bold; }
.grille th, .grille td, .communes th, .communes td { border: 1px solid #999; padding: 0.25rem 0.6rem; text-align: left; }
.grille thead th, .communes thead th { background: #eee; }
.grille td a { display: block; color: inherit; text-decoration: none; }
.grille td a:focus, .grille td a:hover { outline: 3px solid #1a4fd6; outline-offset: -3px; }
.ok { background: #d7f5dc; }
.faux, .delai { background: #f9d0d0; font-weight: bold; }
.compile, .demarre { background: #ffe2b0; font-weight: bold; }
.absent { background: #f0f0f0; color: #555; }
section.paire { border-top: 1px solid #bbb; margin-top: 1rem; }
section.paire:target { outline: 3px solid #1a4fd6; }
pre { white-space: pre-wrap; overflow-wrap: anywhere; background: #f7f7f7; padding: 0.5rem; }
@media print {
  body { margin: 0; }
  .grille td a { text-decoration: none; }
  .retour { display: none; }
  section.paire { break-inside: avoid; }
  .ok, .faux, .delai, .compile, .demarre, .absent { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

std::string identifiant(std::size_t i) { return "paire-" + std::to_string(i + 1); }

std::string detailDeLaPaire(const Bilan& b) {
    switch (b.verdict) {
        case Verdict::ok:
            return compter(b.casJoues, "cas fixe") + " et " +
                   compter(b.essaisJoues, "essai") + ", tous identiques au modèle\n";
        case Verdict::absent: return "aucune solution de cet exercice\n";
        case Verdict::faux:
        case Verdict::delai: return b.rapport;
        case Verdict::neCompilePas: return b.compilation;
        case Verdict::neDemarrePas:
            return std::string(LANCEMENT_IMPOSSIBLE) + " : " + b.lancement + "\n";
        case Verdict::lienExterne:
        case Verdict::copieDuModele:
        case Verdict::illisible: return b.lancement + "\n";
    }
    return "";
}

// "ok" of the solutions handed in, absent ones aside: "5/6", or nothing.
std::string reussites(long reussies, long rendues) {
    return rendues == 0 ? "" : std::to_string(reussies) + "/" + std::to_string(rendues);
}

void grille(std::string& page, const Classe& classe) {
    page +=
        "<table class=\"grille\" id=\"grille\">\n<caption>Une ligne par élève ; "
        "chaque case mène au rapport de la paire ; « réussis » : les solutions ok de "
        "celles rendues.</caption>\n<thead><tr><th scope=\"col\">élève</th>";
    for (const std::string& e : classe.exercices)
        page += "<th scope=\"col\">" + echapper(e) + "</th>";
    page += "<th scope=\"col\">réussis</th></tr></thead>\n<tbody>\n";
    std::vector<std::pair<long, long>> parExercice(classe.exercices.size());
    for (std::size_t i = 0; i < classe.bilans.size();) {
        const std::string& eleve = classe.bilans[i].eleve;
        page += "<tr class=\"eleve\"><th scope=\"row\">" + echapper(eleve) + "</th>";
        long reussies = 0;
        long rendues = 0;
        for (std::size_t colonne = 0; colonne < classe.exercices.size(); ++colonne) {
            if (i < classe.bilans.size() && classe.bilans[i].eleve == eleve &&
                classe.bilans[i].exercice == classe.exercices[colonne]) {
                const Bilan& b = classe.bilans[i];
                // An absent pair says all in its cell, with no report to go to.
                const std::string mot = echapper(motDuVerdict(b.verdict));
                page += std::string("<td class=\"") + classeDuVerdict(b.verdict) + "\">" +
                        (b.verdict == Verdict::absent
                             ? mot
                             : "<a href=\"#" + identifiant(i) + "\">" + mot + "</a>") +
                        "</td>";
                if (b.verdict != Verdict::absent) {
                    const long ok = b.verdict == Verdict::ok ? 1 : 0;
                    reussies += ok;
                    ++rendues;
                    parExercice[colonne].first += ok;
                    ++parExercice[colonne].second;
                }
                ++i;
            } else {
                page += "<td></td>";
            }
        }
        page += "<td class=\"total\">" + reussites(reussies, rendues) + "</td></tr>\n";
    }
    page += "</tbody>\n<tfoot><tr class=\"total\"><th scope=\"row\">réussis</th>";
    for (const auto& [reussies, rendues] : parExercice)
        page += "<td class=\"total\">" + reussites(reussies, rendues) + "</td>";
    page += "<td></td></tr></tfoot>\n</table>\n";
}

// Per exercise, the inputs found and who fails each, the most failed first.
void communes(std::string& page, const Classe& classe) {
    if (!classe.communes || classe.communes->empty()) return;
    page +=
        "<h2 id=\"communes\">Entrées communes</h2>\n<p>Chaque entrée la plus petite "
        "trouvée pour une solution, essayée sur toutes les autres solutions de son "
        "exercice.</p>\n";
    for (std::size_t i = 0; i < classe.communes->size(); ++i) {
        const Commune& c = (*classe.communes)[i];
        if (i == 0 || (*classe.communes)[i - 1].exercice != c.exercice)
            page += std::string(i == 0 ? "" : "</tbody>\n</table>\n") +
                    "<table class=\"communes\">\n<caption>" + echapper(c.exercice) +
                    "</caption>\n<thead><tr><th scope=\"col\">entrée</th><th "
                    "scope=\"col\">échouent</th><th scope=\"col\">élèves</th></tr>"
                    "</thead>\n<tbody>\n";
        std::string eleves;
        for (const std::string& eleve : c.eleves)
            eleves += (eleves.empty() ? "" : ", ") + echapper(eleve);
        page += "<tr><td><code>" + echapper(entreeEnBref(c.entree)) + "</code></td><td>" +
                std::to_string(c.eleves.size()) + " sur " + std::to_string(c.essayees) +
                "</td><td>" + eleves + "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n";
}

}  // namespace

std::string enHtml(const Classe& classe) {
    const std::string titre = "comparer : classe « " + echapper(classe.dossier) + " »";
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        titre + "</title>\n<style>" + STYLE + "</style>\n</head>\n<body>\n<h1>" + titre +
        "</h1>\n<p>Graine " + std::to_string(classe.graine) + ", " +
        compter(static_cast<long long>(classe.essais), "essai") +
        " par paire ; limites de chaque exécution : " + echapper(classe.enVigueur) +
        ".</p>\n";
    grille(page, classe);
    communes(page, classe);
    page += "<h2>Rapports</h2>\n";
    for (std::size_t i = 0; i < classe.bilans.size(); ++i) {
        const Bilan& b = classe.bilans[i];
        if (b.verdict == Verdict::absent) continue;
        page +=
            "<section class=\"paire\" id=\"" + identifiant(i) + "\">\n<h3>" +
            echapper(b.eleve) + " : " + echapper(b.exercice) +
            (b.solution.empty() ? "" : " (" + echapper(b.solution) + ")") + " : " +
            echapper(motDuVerdict(b.verdict)) + "</h3>\n<pre>" +
            echapper(detailDeLaPaire(b)) +
            "</pre>\n<p class=\"retour\"><a href=\"#grille\">retour à la grille</a></p>\n"
            "</section>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace comparer
