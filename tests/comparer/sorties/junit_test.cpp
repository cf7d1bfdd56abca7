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

}  // namespace
