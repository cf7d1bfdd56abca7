// The class grid on a class made by hand: the widths counted in characters,
// not bytes, and a share's missing cell left blank.
#include "comparer/sorties/grille.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "comparer/sorties/csv.hpp"

namespace {

comparer::Bilan bilan(const std::string& eleve, const std::string& exercice,
                      comparer::Verdict verdict) {
    comparer::Bilan b;
    b.eleve = eleve;
    b.exercice = exercice;
    b.verdict = verdict;
    return b;
}

// Each learner's and each exercise's passes of what was handed in.
TEST(Grille, ColonnesAuCaractereEtTotaux) {
    using comparer::Verdict;
    comparer::Classe classe;
    classe.exercices = {"aa", "bbbbbb"};
    classe.graine = 7;
    classe.essais = 1;
    classe.bilans = {
        bilan("zoé", "aa", Verdict::ok), bilan("zoé", "bbbbbb", Verdict::delai),
        bilan("x", "aa", Verdict::faux), bilan("x", "bbbbbb", Verdict::absent),
        bilan("y", "aa", Verdict::neCompilePas)};
    std::ostringstream out;
    comparer::ecrireGrille(out, classe);
    EXPECT_EQ(out.str(),
              "élève    aa              bbbbbb  réussis\n"
              "zoé      ok              délai   1/2\n"
              "x        FAUX            absent  0/1\n"
              "y        ne compile pas          0/1\n"
              "réussis  1/3             0/1\n"
              "comparer : 3 élèves, 5 paires : 1 ok, 1 FAUX, 1 délai, 1 absent, "
              "1 ne compile pas (graine 7, 1 essai)\n");
}

// A failure to compile is shown with the compiler's own lines, each whole,
// the last one without its newline too.
TEST(Grille, LeMessageDuCompilateurEntier) {
    comparer::Classe classe;
    classe.exercices = {"aa"};
    comparer::Bilan b = bilan("y", "aa", comparer::Verdict::neCompilePas);
    b.solution = "aa.c";
    b.compilation = "aa.c:3:5: erreur: « x » non déclaré\n    3 |     x;\nune erreur";
    classe.bilans = {b};
    std::ostringstream out;
    comparer::ecrireLesEchecs(out, classe);
    EXPECT_EQ(out.str(),
              "\n== y : aa (aa.c) : ne compile pas ==\n"
              "  aa.c:3:5: erreur: « x » non déclaré\n"
              "      3 |     x;\n"
              "  une erreur\n");
}

}  // namespace

// A cell that a spreadsheet could read as a formula, at its start or after
// a comma or a semicolon, where a spreadsheet that splits on either starts
// a cell, is text: an apostrophe before each.
TEST(Csv, AucuneFormuleQuelQueSoitLeSeparateur) {
    using comparer::Verdict;
    comparer::Classe classe;
    classe.exercices = {"aa"};
    classe.graine = 7;
    classe.bilans = {
        bilan("x;=1+1", "aa", Verdict::ok), bilan("a,@b;c", "aa", Verdict::ok),
        bilan("-1;\t2,+3", "aa", Verdict::ok), bilan("a=b;c-d", "aa", Verdict::ok)};
    const std::string csv = comparer::enCsv(classe);
    std::vector<std::string> eleves;
    for (auto debut = csv.find("\r\n") + 2; debut < csv.size();
         debut = csv.find("\r\n", debut) + 2)
        eleves.push_back(csv.substr(debut, csv.find(",aa,", debut) - debut));
    EXPECT_EQ(eleves, (std::vector<std::string>{"x;'=1+1", "\"a,'@b;c\"",
                                                "\"'-1;'\t2,'+3\"", "a=b;c-d"}));
}
