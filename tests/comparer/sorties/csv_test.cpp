// The class's CSV, read back as a spreadsheet would, with no formula.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

TEST_F(Classe, CsvLuAvecLesMemesComptesEtSansFormule) {
    // The byte order mark first, for a spreadsheet to read UTF-8.
    const std::string texte = lire(fichier("entiere", "csv"));
    ASSERT_TRUE(texte.starts_with("\xef\xbb\xbf")) << texte.substr(0, 20);
    const auto lignes = lireCsv(texte.substr(3));
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0][0], "eleve");
    std::map<std::string, Attendu> comptes;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        ASSERT_EQ(lignes[i].size(), lignes[0].size()) << i;
        Attendu& a = comptes[lignes[i][0]];
        a.echecs += lignes[i][2] == "FAUX" ? 1 : 0;
        a.erreurs += lignes[i][2] == "ne compile pas" ? 1 : 0;
        a.ignores += lignes[i][2] == "absent" ? 1 : 0;
    }
    // The formula is text: an apostrophe before it.
    EXPECT_EQ(comptes, commeMontres(attendus_, "'=HYPERLINK(\"x\")\\x1b\\xff"));
}

}  // namespace
