/*
 * Builds the class's results as one HTML page in a string, to which the helpers append in reading
 * order: grid, bars per exercise, shared inputs, limits, then a section per pair that is not
 * absent. A pair's index in classe.bilans ties the parts together: identifiant turns it into the
 * anchor that the grid and the shared inputs link to and that the pair's section carries. Text
 * taken from the class goes through echapper once, at the point where it enters the markup;
 * detailDeLaPaire therefore returns plain text, while lienVersLaPaire returns finished markup.
 */
#include "comparer/sorties/html.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "comparer/sorties/grille.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// Text from anywhere (a learner's folder name, an output, a compiler's
// message) as HTML text or an attribute's value: never markup.
std::string echapper(const std::string& octets) {
    // Works on one character at a time, so an ampersand it has just written is not escaped again:
    // "<" gives "&lt;" and not "&amp;lt;". Quotes are replaced too because results also stand
    // inside attributes, such as the aria-label of a bar. The bytes of a multibyte UTF-8 character
    // match none of the cases and pass through.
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

// The names returned are the selectors of STYLE, for the grid's cells and for the bars' rect
// alike, so a name changed here must change there too. Three verdicts share "demarre" and are told
// apart by their words alone. With no default case, a compiler can warn of a verdict that has no
// class.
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
        case Verdict::copieDuModele: return "copie";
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
.faux { background: #f9c0c0; font-weight: bold; }
.delai { background: #e3d0f7; font-weight: bold; font-style: italic; }
.compile { background: #ffe2b0; font-weight: bold; text-decoration: underline; }
.demarre { background: #d2e4f2; font-weight: bold; text-decoration: underline dotted; }
.copie { background: #f2e2b8; font-style: italic; }
.absent { background: #f0f0f0; color: #555; }
rect.ok { fill: #3a9d4a; } rect.faux { fill: #c62828; } rect.delai { fill: #7b3fb5; }
rect.compile { fill: #e08a00; } rect.demarre { fill: #2f6fa3; } rect.copie { fill: #a07d20; }
rect.absent { fill: #ccc; }
table.exercices td { border: none; padding: 0.15rem 0.6rem 0.15rem 0; }
p.comptes { font-weight: bold; }
details > summary { cursor: pointer; }
details > summary h3 { display: inline; font-size: 1rem; }
section.paire { border-top: 1px solid #bbb; margin-top: 1rem; }
section.paire:target { outline: 3px solid #1a4fd6; }
pre { white-space: pre-wrap; overflow-wrap: anywhere; background: #f7f7f7; padding: 0.5rem; }
@media print {
  body { margin: 0; }
  .grille td a { text-decoration: none; }
  .retour { display: none; }
  section.paire { break-inside: avoid; }
  .ok, .faux, .delai, .compile, .demarre, .copie, .absent { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

// Index 0 gives "paire-1". Links and sections must both pass the index in classe.bilans, not a
// rank among the pairs shown, or a link would open another pair's report.
std::string identifiant(std::size_t i) { return "paire-" + std::to_string(i + 1); }

// "ok" of the solutions handed in, absent ones aside: "5/6", or nothing.
std::string reussites(long reussies, long rendues) {
    // With nothing handed in, the cell stays empty rather than showing "0/0".
    return rendues == 0 ? "" : std::to_string(reussies) + "/" + std::to_string(rendues);
}

// Walks two sequences together: colonne runs over the exercises while i moves on only when its
// pair matches the learner and the column. Pairs must therefore be grouped by learner, follow the
// order of classe.exercices within each, and name an exercise of that list, since the outer loop
// ends when i has passed them all. With exercises a, b, c and a learner who has pairs for a and c,
// a is filled, b gets an empty cell while i waits, and c is filled.
void grille(std::string& page, const Classe& classe) {
    page +=
        "<table class=\"grille\" id=\"grille\">\n<caption>Une ligne par élève ; "
        "chaque case mène au rapport de la paire ; « réussis » : les solutions ok de "
        "celles rendues.</caption>\n<thead><tr><th scope=\"col\">élève</th>";
    for (const std::string& e : classe.exercices)
        page += "<th scope=\"col\">" + echapper(e) + "</th>";
    page += "<th scope=\"col\">réussis</th></tr></thead>\n<tbody>\n";
    // For each exercise, the ok solutions first, then those handed in.
    std::vector<std::pair<long, long>> parExercice(classe.exercices.size());
    for (std::size_t i = 0; i < classe.bilans.size();) {
        const std::string& eleve = classe.bilans[i].eleve;
        page += "<tr class=\"eleve\"><th scope=\"row\">" + echapper(eleve) + "</th>";
        long reussies = 0;
        long rendues = 0;
        for (std::size_t colonne = 0; colonne < classe.exercices.size(); ++colonne) {
            // The bound is tested first because i can reach the end in the middle of a row, when
            // the last learner lacks the last exercises.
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
                // An absent pair enters neither count: ok, FAUX and an absent one give "1/2" for
                // the learner, and the absent one does not weigh on its exercise.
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
    // An empty cell under the learners' totals, so that this row is as long as the others.
    page += "<td></td></tr></tfoot>\n</table>\n";
}

// The learner's name, a link to the report of their pair of that exercise.
std::string lienVersLaPaire(const Classe& classe, const std::string& eleve,
                            const std::string& exercice) {
    // Searches from the start for each name, and the index found gives the anchor. A learner with
    // no pair for that exercise is shown as a plain name.
    for (std::size_t i = 0; i < classe.bilans.size(); ++i)
        if (classe.bilans[i].eleve == eleve && classe.bilans[i].exercice == exercice)
            return "<a href=\"#" + identifiant(i) + "\">" + echapper(eleve) + "</a>";
    return echapper(eleve);
}

// Each exercise's verdicts as a bar, drawn in the page (no script, nothing
// fetched): a segment per verdict, as wide as its share, its words in the
// picture's label and beside it.
void barres(std::string& page, const Classe& classe) {
    constexpr int LARGEUR = 240;
    page += "<h2>Par exercice</h2>\n<table class=\"exercices\">\n";
    for (const std::string& exercice : classe.exercices) {
        // Holds only the verdicts that occur, in the order of VERDICTS, so the bar has no empty
        // segment for a missing verdict and its label lists the words in the order of the
        // segments.
        std::vector<std::pair<Verdict, long>> comptes;
        long total = 0;
        for (const Verdict v : VERDICTS) {
            const long n = std::count_if(
                classe.bilans.begin(), classe.bilans.end(),
                [&](const Bilan& b) { return b.exercice == exercice && b.verdict == v; });
            if (n > 0) comptes.emplace_back(v, n);
            total += n;
        }
        // Built once for two uses: the label that stands for the picture, and the visible text
        // beside it.
        std::string mots;
        for (const auto& [v, n] : comptes)
            mots +=
                (mots.empty() ? "" : ", ") + std::to_string(n) + " " + motDuVerdict(v);
        page += "<tr><th scope=\"row\">" + echapper(exercice) +
                "</th><td><svg class=\"barre\" width=\"" + std::to_string(LARGEUR) +
                "\" height=\"14\" role=\"img\" aria-label=\"" + echapper(mots) + "\">";
        long avant = 0;
        for (const auto& [v, n] : comptes) {
            // Both edges come from running counts and are rounded the same way, so each segment
            // starts exactly where the one before ended and the last ends at LARGEUR. Counts 1, 2
            // and 4 of 7 give edges 0, 34, 102 and 240; rounding each width on its own could leave
            // the bar short.
            const long x = total == 0 ? 0 : avant * LARGEUR / total;
            const long fin = total == 0 ? 0 : (avant + n) * LARGEUR / total;
            page += "<rect class=\"" + std::string(classeDuVerdict(v)) + "\" x=\"" +
                    std::to_string(x) + "\" y=\"0\" width=\"" + std::to_string(fin - x) +
                    "\" height=\"14\"></rect>";
            avant += n;
        }
        page += "</svg></td><td>" + echapper(mots) + "</td></tr>\n";
    }
    page += "</table>\n";
}

// Per exercise, the inputs found and who fails each, the most failed first.
void communes(std::string& page, const Classe& classe) {
    // Past this line there is at least one input, so the first turn of the loop opens a table and
    // the closing tags at the end have one to close.
    if (!classe.communes || classe.communes->empty()) return;
    page += "<h2 id=\"communes\">" + std::string(TITRE_DES_COMMUNES) + "</h2>\n";
    for (std::size_t i = 0; i < classe.communes->size(); ++i) {
        const Commune& c = (*classe.communes)[i];
        // A change of exercise closes the table before it, if there is one, and opens the next.
        // Inputs of one exercise must therefore be neighbours, or that exercise would get several
        // tables.
        if (i == 0 || (*classe.communes)[i - 1].exercice != c.exercice)
            page += std::string(i == 0 ? "" : "</tbody>\n</table>\n") +
                    "<table class=\"communes\">\n<caption>" + echapper(c.exercice) +
                    "</caption>\n<thead><tr><th scope=\"col\">entrée</th><th "
                    "scope=\"col\">échouent</th><th scope=\"col\">élèves</th></tr>"
                    "</thead>\n<tbody>\n";
        // Already markup, with the names escaped by lienVersLaPaire: escaping it again would show
        // the links as text.
        std::string eleves;
        for (const std::string& eleve : c.eleves)
            eleves +=
                (eleves.empty() ? "" : ", ") + lienVersLaPaire(classe, eleve, c.exercice);
        page += "<tr><td><code>" + echapper(entreeEnBref(c.entree)) + "</code></td><td>" +
                std::to_string(c.eleves.size()) + " sur " + std::to_string(c.essayees) +
                "</td><td>" + eleves + "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n";
}

}  // namespace

// Picks the field of the Bilan that explains its verdict; an ok pair has its sentence made from
// the counts of runs. The result is not escaped, and the caller must do it before placing it in a
// page.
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

std::string enHtml(const Classe& classe) {
    // Escaped here once, then used as it is in both the title and the h1.
    const std::string titre = "comparer : classe « " + echapper(classe.dossier) + " »";
    // STYLE goes in unescaped, since a browser does not decode entities inside a style element and
    // the ">" of its selectors must stay as they are.
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        titre + "</title>\n<style>" + STYLE + "</style>\n</head>\n<body>\n<h1>" + titre +
        "</h1>\n<p class=\"notee\">Notée le " + echapper(classe.date) + " par comparer " +
        echapper(classe.version) +
        (classe.hote.empty() ? "" : " sur " + echapper(classe.hote)) +
        ".</p>\n<p class=\"comptes\">" + echapper(ligneDesComptes(classe)) + "</p>\n";
    grille(page, classe);
    barres(page, classe);
    communes(page, classe);
    page += "<h2>Limites</h2>\n<p class=\"limites\">Graine " +
            std::to_string(classe.graine) + ", " +
            compter(static_cast<long long>(classe.essais), "essai") +
            " par paire ; limites de chaque exécution : " + echapper(classe.enVigueur) +
            ".</p>\n<h2>Rapports</h2>\n";
    // Skipping an absent pair does not renumber those after it: if the second of three is absent,
    // the sections are paire-1 and paire-3, as the grid's links expect.
    for (std::size_t i = 0; i < classe.bilans.size(); ++i) {
        const Bilan& b = classe.bilans[i];
        if (b.verdict == Verdict::absent) continue;
        // An ok pair on one line, folded; the others open.
        page +=
            "<section class=\"paire\" id=\"" + identifiant(i) + "\">\n<details class=\"" +
            classeDuVerdict(b.verdict) + "\"" +
            (b.verdict == Verdict::ok ? "" : " open") + "><summary><h3>" +
            echapper(b.eleve) + " : " + echapper(b.exercice) +
            (b.solution.empty() ? "" : " (" + echapper(b.solution) + ")") + " : " +
            echapper(motDuVerdict(b.verdict)) + "</h3></summary>\n<pre>" +
            echapper(detailDeLaPaire(b)) +
            "</pre>\n<p class=\"retour\"><a href=\"#grille\">retour à la grille</a></p>\n"
            "</details>\n</section>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace comparer
