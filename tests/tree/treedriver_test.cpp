#include "tree/treedriver.hpp"

#include <sstream>

#include "common/lancement.hpp"
#include "dialogue.hpp"
#include "flux_defaillants.hpp"

namespace {

constexpr const char* PRESENTE = "La valeur est bien présente\n";
constexpr const char* INTROUVEE = "Val introuvée\n";
constexpr const char* INCOMPLET =
    "treedriver: entrée incomplète : des entiers terminés par -1 attendus\n";
constexpr const char* INVALIDE =
    "treedriver: entrée invalide : des entiers terminés par -1 attendus\n";

const std::string DOT_538 =
    "digraph ABR {\n"
    "  \"5\";\n"
    "  \"5\" -> \"3\";\n"
    "  \"5\" -> \"8\";\n"
    "  \"3\";\n"
    "  \"8\";\n"
    "}\n";

class Treedriver : public testing::TestWithParam<Cas> {};

TEST_P(Treedriver, EcritExactementLaSortieAttendue) {
    verifierDialogue(treedriver::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Treedriver,
    testing::Values(
        Cas{"TroisPresent", "5 3 8 -1",
            std::string("5\n(3 5 .)\n(3 5 8)\n") + PRESENTE +
                "la hauteur de l'ABR est 2\n" + DOT_538,
            "", 0},
        Cas{"TroisAbsent", "5\n8\n-1\n",
            std::string("5\n(. 5 8)\n") + INTROUVEE + "la hauteur de l'ABR est 2\n" +
                "digraph ABR {\n  \"5\";\n  \"5\" -> \"8\";\n  \"8\";\n}\n",
            "", 0},
        Cas{"MoinsUnSeul", "-1",
            std::string(INTROUVEE) + "la hauteur de l'ABR est 0\ndigraph ABR {\n}\n", "",
            0},
        Cas{"ValeurRepetee", "3 3 -1",
            std::string("3\n3\n") + PRESENTE +
                "la hauteur de l'ABR est 1\ndigraph ABR {\n  \"3\";\n}\n",
            "", 0},
        Cas{"ZeroEtNegatifs", "0 -4 -1",
            std::string("0\n(-4 0 .)\n") + INTROUVEE + "la hauteur de l'ABR est 2\n" +
                "digraph ABR {\n  \"0\";\n  \"0\" -> \"-4\";\n  \"-4\";\n}\n",
            "", 0},
        Cas{"RienNEstLuApresMoinsUn", "7 -1 abc 3",
            std::string("7\n") + INTROUVEE +
                "la hauteur de l'ABR est 1\ndigraph ABR {\n  \"7\";\n}\n",
            "", 0},
        Cas{"EntreeVide", "", "",
            "treedriver: entrée vide : des entiers terminés par -1 attendus\n", 2},
        Cas{"FinAvantMoinsUn", "5 3", "5\n(3 5 .)\n", INCOMPLET, 2},
        Cas{"PasUnEntier", "5 trois -1", "5\n", INVALIDE, 2},
        Cas{"HorsLimites", "5 99999999999 -1", "5\n",
            "treedriver: nombre hors des limites d'un int : des entiers terminés par -1 "
            "attendus\n",
            2}),
    nomDuCas);

TEST(Treedriver, LaSuiteDeLEntreeResteNonLue) {
    verifierResteNonLu(treedriver::run, "5 -1", " 3 abc");
}

TEST(TreedriverEchecs, SArreteALaPremiereEcritureRatee) {
    std::string valeurs;
    for (int i = 1; i <= 10000; ++i) valeurs += std::to_string(i) + ' ';
    std::istringstream in(valeurs + "-1");
    SortieDefaillante puits(1000);
    std::ostream out(&puits);
    std::ostringstream err;
    EXPECT_EQ(commun::executer(treedriver::NOM, treedriver::run, in, out, err), 3);
    EXPECT_EQ(err.str(), "treedriver: erreur d'écriture : No space left on device\n");
    // 1000 bytes of trees hold fewer than 100 insertions: the rest is unread.
    EXPECT_GT(in.rdbuf()->in_avail(), static_cast<std::streamsize>(valeurs.size() - 500));
}

}  // namespace
