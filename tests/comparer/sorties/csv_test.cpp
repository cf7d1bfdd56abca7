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

// The gradebook as a spreadsheet of a French locale reads it (Python's csv
// with ';'): a row per learner, each exercise's verdict as the JSON gives
// it, what the learner passed, then what each exercise was passed by; no
// cell a formula.
TEST_F(Classe, NotesLuesCommeUnTableurFrancais) {
    lanceur::Demande d;
    d.commande = {
        "python3", "-c",
        "import csv, json, sys\n"
        "lignes = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline=''),\n"
        "                         delimiter=';'))\n"
        "j = json.load(open(sys.argv[2], encoding='utf-8'))\n"
        "assert lignes[0] == ['élève'] + j['exercices'] + ['réussis'], lignes[0]\n"
        "assert lignes[-1][0] == 'réussis', lignes[-1]\n"
        "resultats = j['resultats']\n"
        "assert len(lignes) == len(resultats) + 2, len(lignes)\n"
        "for ligne, r in zip(lignes[1:], resultats):\n"
        "    assert len(ligne) == len(j['exercices']) + 2, ligne\n"
        "    for e, cellule in zip(j['exercices'], ligne[1:]):\n"
        "        assert cellule == r['exercices'][e]['statut'], (ligne, e)\n"
        "    rendues = [c for c in ligne[1:-1] if c != 'absent']\n"
        "    attendu = f\"{rendues.count('ok')}/{len(rendues)}\" if rendues else ''\n"
        "    assert ligne[-1] == attendu, ligne\n"
        "    assert ligne[0][0] not in '=+-@', ligne[0]\n"
        "print(len(lignes) - 2)\n",
        fichier("entiere", "notes"), fichier("entiere", "json")};
    d.limites.delai = std::chrono::seconds(30);
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_EQ(r.statut, 0) << r.erreur;
    EXPECT_EQ(r.sortie, "7\n") << r.erreur;
    // The learner whose name is a formula starts with an apostrophe, in a
    // cell quoted for its quotes.
    EXPECT_NE(lire(fichier("entiere", "notes")).find("\r\n\"'=HYPERLINK(\"\"x\"\")"),
              std::string::npos);
}

}  // namespace
