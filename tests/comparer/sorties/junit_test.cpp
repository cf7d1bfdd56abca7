// The class's JUnit report, read back with the XML library that other
// tools use.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

TEST_F(Classe, JunitLuParLaBibliothequeXml) {
    EXPECT_EQ(comptesJunit(fichier("entiere", "junit")),
              commeMontres(attendus_, "=HYPERLINK(\"x\")\\x1b\\xff"));
}

// The replay lines of the page, the bytes of the text report's: what a
// teacher copies from either feeds the same input to the same command.
TEST_F(Classe, LesRejeuxDeJunitSontCeuxDuRapport) {
    const std::vector<std::string> attendus = rejeux(entiere_->sortie);
    ASSERT_FALSE(attendus.empty()) << entiere_->sortie;
    EXPECT_TRUE(std::any_of(attendus.begin(), attendus.end(), [](const std::string& l) {
        return l.find('\\') != std::string::npos;
    })) << "no replay here holds a backslash";
    EXPECT_EQ(rejeuxJunit(fichier("entiere", "junit")), attendus);
}

// As a CI server reads it (junitparser): each learner's suite says when and
// where it was graded, and with what seed, trials and limits.
TEST_F(Classe, JunitLuParJunitparser) {
#ifndef AVEC_JUNITPARSER
    GTEST_SKIP() << "Debian's python3-junitparser is not installed";
#else
    lanceur::Demande d;
    d.commande = {
        PYTHON_DEBIAN, "-c",
        "import re, sys\n"
        "from junitparser import JUnitXml\n"
        "for suite in JUnitXml.fromfile(sys.argv[1]):\n"
        "    p = {q.name: q.value for q in suite.properties()}\n"
        "    assert re.fullmatch(r'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d',\n"
        "                        suite.timestamp), suite.timestamp\n"
        "    print(suite.name, suite.tests, bool(suite.hostname), p['graine'],\n"
        "          p['essais'], p['limites'].startswith('délai '),\n"
        "          bool(p['comparer']))\n",
        fichier("entiere", "junit")};
    d.limites.delai = std::chrono::seconds(30);
    const lanceur::Resultat r = lanceur::executer(d);
    ASSERT_EQ(r.statut, 0) << r.erreur;
    std::istringstream lignes(r.sortie);
    std::size_t suites = 0;
    for (std::string ligne; std::getline(lignes, ligne); ++suites)
        EXPECT_NE(
            ligne.find(" " + std::to_string(comparer::modeles().size()) + " True " +
                       std::to_string(comparer::GRAINE_PAR_DEFAUT) + " 10 True True"),
            std::string::npos)
            << ligne;
    EXPECT_EQ(suites, 7U) << r.sortie;
#endif
}

}  // namespace
