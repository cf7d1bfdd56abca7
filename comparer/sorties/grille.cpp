/*
 * Lays a Classe out as plain text for a person. lignesDeLaGrille first builds the whole grid as
 * strings, because ecrireGrille must know the widest cell of a column before it can pad a line;
 * the verdicts' counts follow. The shared inputs and the failures' details come from functions
 * that keep no state in common with the grid. The grid and the count of learners both take a
 * change of name between neighbours in classe.bilans for a new learner, so a learner's pairs must
 * stand together.
 */
#include "comparer/sorties/grille.hpp"

#include <algorithm>
#include <ostream>

#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// A learner's name as a terminal shows it safely: as it is, quotes and
// backslashes too, its controls and bytes that are not UTF-8 escaped.
std::string nomMontre(const std::string& nom) { return voirEnColonnes(nom, false).texte; }

// Characters of UTF-8 text, as many columns as a terminal gives it.
std::size_t largeur(const std::string& texte) {
    // A byte of the form 10xxxxxx continues a character, so it is not counted: "élève" has 7 bytes
    // and gives 5.
    return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

// The share's learners, each with a cell per exercise ("" where the share
// has no such pair) and what they passed of what they handed in; then the
// same per exercise.
std::vector<std::vector<std::string>> lignesDeLaGrille(const Classe& classe) {
    std::vector<std::vector<std::string>> lignes;
    lignes.push_back({"élève"});
    for (const std::string& e : classe.exercices) lignes[0].push_back(e);
    lignes[0].push_back(MOT_DES_TOTAUX);
    std::string eleve;
    Reussites parEleve;
    std::vector<Reussites> parExercice(classe.exercices.size());
    // Runs before each new learner's line and once after the loop. The size test spares the
    // heading, whose last cell the first call would otherwise overwrite.
    const auto finirLaLigne = [&] {
        if (lignes.size() > 1) lignes.back().back() = parEleve.texte();
        parEleve = {};
    };
    for (std::size_t i = 0; i < classe.bilans.size(); ++i) {
        const Bilan& b = classe.bilans[i];
        // The test on i opens a line even for a first learner whose name is empty, like the
        // initial eleve; without it the verdict would go into the heading.
        if (i == 0 || b.eleve != eleve) {
            finirLaLigne();
            eleve = b.eleve;
            lignes.emplace_back(classe.exercices.size() + 2, "");
            lignes.back()[0] = nomMontre(b.eleve);
        }
        // An exercise missing from the list gives colonne == n, the number of exercises. Its
        // verdict then lands in cell n + 1, the last one, which finirLaLigne overwrites with the
        // total; the test below keeps it out of parExercice, which has n entries.
        const auto colonne = static_cast<std::size_t>(
            std::find(classe.exercices.begin(), classe.exercices.end(), b.exercice) -
            classe.exercices.begin());
        lignes.back()[colonne + 1] = motDuVerdict(b.verdict);
        parEleve.ajouter(b);
        if (colonne < parExercice.size()) parExercice[colonne].ajouter(b);
    }
    // No later learner closes the last line, and this must come before the totals are added, since
    // it writes into lignes.back().
    finirLaLigne();
    lignes.emplace_back(1, MOT_DES_TOTAUX);
    for (const Reussites& r : parExercice) lignes.back().push_back(r.texte());
    return lignes;
}

}  // namespace

void ecrireGrille(std::ostream& out, const Classe& classe) {
    const auto lignes = lignesDeLaGrille(classe);
    // The heading has as many cells as a learner's line and one more than the totals, so its size
    // covers them all.
    std::vector<std::size_t> largeurs(lignes[0].size(), 0);
    for (const auto& l : lignes)
        for (std::size_t c = 0; c < l.size(); ++c)
            largeurs[c] = std::max(largeurs[c], largeur(l[c]));
    for (const auto& l : lignes) {
        std::string texte;
        for (std::size_t c = 0; c < l.size(); ++c) {
            texte += l[c];
            if (c + 1 < l.size())
                texte += std::string(largeurs[c] - largeur(l[c]) + 2, ' ');
        }
        while (!texte.empty() && texte.back() == ' ') texte.pop_back();
        out << texte << '\n';
    }
    out << "comparer : " << ligneDesComptes(classe) << '\n';
}

std::string ligneDesComptes(const Classe& classe) {
    long long eleves = 0;
    // Names A, A, B count as 2 learners.
    for (std::size_t i = 0; i < classe.bilans.size(); ++i)
        if (i == 0 || classe.bilans[i].eleve != classe.bilans[i - 1].eleve) ++eleves;
    std::string ligne = compter(eleves, "élève") + ", " +
                        compter(static_cast<long long>(classe.bilans.size()), "paire") +
                        " :";
    const char* virgule = " ";
    for (const Verdict v : VERDICTS) {
        const auto n = std::count_if(classe.bilans.begin(), classe.bilans.end(),
                                     [v](const Bilan& b) { return b.verdict == v; });
        if (n == 0) continue;
        ligne += virgule + std::to_string(n) + ' ' + motDuVerdict(v);
        virgule = ", ";
    }
    return ligne + " (graine " + std::to_string(classe.graine) + ", " +
           compter(static_cast<long long>(classe.essais), "essai") + ")";
}

void ecrireLesCommunes(std::ostream& out, const Classe& classe) {
    if (!classe.communes || classe.communes->empty()) return;
    out << "\n== " << TITRE_DES_COMMUNES << " ==\n";
    for (const Commune& c : *classe.communes) {
        out << c.exercice << " : " << c.eleves.size() << " sur " << c.essayees
            << (c.eleves.size() == 1 ? " échoue" : " échouent") << " sur "
            << entreeEnBref(c.entree) << " :";
        const char* virgule = " ";
        for (const std::string& eleve : c.eleves) {
            out << virgule << nomMontre(eleve);
            virgule = ", ";
        }
        out << '\n';
    }
}

void ecrireLesEchecs(std::ostream& out, const Classe& classe) {
    for (const Bilan& b : classe.bilans) {
        if (!enEchec(b)) continue;
        out << "\n== " << nomMontre(b.eleve) << " : " << b.exercice
            << (b.solution.empty() ? "" : " (" + nomMontre(b.solution) + ")") << " : "
            << motDuVerdict(b.verdict) << " ==\n";
        if (b.verdict == Verdict::neCompilePas) {
            for (std::size_t debut = 0; debut < b.compilation.size();) {
                // Split before escaping, so that line breaks survive. With "a\nb", fin is 1 and
                // debut becomes 2, then npos takes the rest; a final line break adds no empty
                // line.
                const auto fin = b.compilation.find('\n', debut);
                const std::string ligne = b.compilation.substr(
                    debut, fin == std::string::npos ? fin : fin - debut);
                out << "  " << nomMontre(ligne) << '\n';
                debut = fin == std::string::npos ? b.compilation.size() : fin + 1;
            }
        } else if (b.verdict == Verdict::neDemarrePas) {
            out << LANCEMENT_IMPOSSIBLE << " : « " << nomMontre(enShell(b.commande))
                << " » : " << b.lancement << '\n';
        } else if (b.verdict == Verdict::lienExterne ||
                   b.verdict == Verdict::copieDuModele ||
                   b.verdict == Verdict::illisible) {
            out << "  " << nomMontre(b.lancement) << '\n';
        } else {
            out << b.rapport;
        }
    }
}

}  // namespace comparer
