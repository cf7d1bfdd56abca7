#include "runexpand/runexpand.hpp"

#include <sstream>

#include "dialogue.hpp"

namespace {

using namespace std::string_literals;

std::string deuxFois(const std::string& expansion) {
    return expansion + "---->" + expansion;
}

constexpr const char* SANS_MOT = "runexpand: entrée vide : un mot attendu\n";

class Runexpand : public testing::TestWithParam<Cas> {};

TEST_P(Runexpand, EcritExactementLaSortieAttendue) {
    verifierDialogue(runexpand::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Runexpand,
    testing::Values(Cas{"ChiffrePlusUnCopies", "3a", deuxFois("aaaa"), "", 1},
                    Cas{"LettresEtRepetitions", "a3b2c\n", deuxFois("abbbbccc"), "", 1},
                    Cas{"Majuscules", "A2B", deuxFois("ABBB"), "", 1},
                    Cas{"ZeroDonneUneCopie", "0x", deuxFois("x"), "", 1},
                    Cas{"NeufDonneDixCopies", "9z", deuxFois(std::string(10, 'z')), "",
                        1},
                    Cas{"ChiffreEnDernierePlace", "ab3", deuxFois("ab3"), "", 1},
                    Cas{"ChiffreApresChiffre", "12", deuxFois("22"), "", 1},
                    Cas{"ChiffreRepeteAvantLettre", "34a", deuxFois("4444a"), "", 1},
                    Cas{"AutreCaractereApresChiffre", "3-", deuxFois("----"), "", 1},
                    Cas{"AutreCaractereEnDernierePlace", "x!", deuxFois("x!"), "", 1},
                    Cas{"ChiffreSeul", "5", deuxFois("5"), "", 1},
                    Cas{"AutreCaractereEnTete", "-a", deuxFois("-a"), "", 1},
                    Cas{"AutreCaractereAuMilieu", "a-b", deuxFois("a-b"), "", 1},
                    Cas{"OctetsAuDela127",
                        "\xc3\xa9"
                        "2\xc3",
                        deuxFois("\xc3\xa9\xc3\xc3\xc3"), "", 1},
                    Cas{"CaractereNul",
                        "a\0"
                        "2b"s,
                        deuxFois("a\0bbb"s), "", 1},
                    Cas{"SeulLePremierMotEstLu", " \n\t abc def", deuxFois("abc"), "", 1},
                    Cas{"MotDePlusDe63Caracteres", std::string(100, 'k') + "9q",
                        deuxFois(std::string(100, 'k') + std::string(10, 'q')), "", 1},
                    Cas{"EntreeVide", "", "", SANS_MOT, 2},
                    Cas{"BlancsSeulement", " \t\r\n\v\f", "", SANS_MOT, 2}),
    nomDuCas);

TEST(RunexpandInsererCar, StockeNFoisEtAvanceLaPosition) {
    std::string resultat = "xyz";
    std::size_t p = 1;
    runexpand::insererCar(resultat, 'a', &p, '4');
    EXPECT_EQ(resultat, "xaaaa");
    EXPECT_EQ(p, 5u);
    runexpand::insererCar(resultat, 'b', &p, '0');
    EXPECT_EQ(resultat, "xaaaa");
    EXPECT_EQ(p, 5u);
}

// A count character below '1' stands for no copy at all: nothing is stored
// and the position stays.
TEST(RunexpandInsererCar, UnCompteSousUnNeStockeRien) {
    for (const char compte : {'/', ' ', '\0', '\x80'}) {
        std::string resultat = "xyz";
        std::size_t p = 1;
        runexpand::insererCar(resultat, 'a', &p, compte);
        EXPECT_EQ(resultat, "xyz") << static_cast<int>(compte);
        EXPECT_EQ(p, 1u) << static_cast<int>(compte);
    }
}

TEST(RunexpandTaille, UnMotDUnMillionDeCaracteres) {
    std::string mot;
    for (int i = 0; i < 500000; ++i) mot += "1x";
    std::istringstream in(mot);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runexpand::run(in, out, err), 1);
    EXPECT_EQ(out.str(), deuxFois(std::string(1000000, 'x')));
}

TEST(RunexpandTaille, UneExpansionDeDixMillionsDeCaracteres) {
    std::string mot;
    for (int i = 0; i < 1000000; ++i) mot += i % 2 == 0 ? "9x" : "9y";
    std::istringstream in(mot);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runexpand::run(in, out, err), 1);
    const std::string sortie = out.str();
    ASSERT_EQ(sortie.size(), 2 * 10000000u + 5u);
    EXPECT_EQ(sortie.substr(10000000, 5), "---->");
    EXPECT_EQ(sortie.substr(0, 10000000), sortie.substr(10000005));
    for (std::size_t i = 0; i < 10000000; ++i) {
        if (sortie[i] != ((i / 10) % 2 == 0 ? 'x' : 'y')) {
            ADD_FAILURE() << "wrong character at " << i;
            break;
        }
    }
    EXPECT_EQ(err.str(), "");
}

TEST(RunexpandSetChaine, RemplaceLeMotPrecedent) {
    std::istringstream in("ab");
    std::string mot = "ancien mot";
    EXPECT_TRUE(runexpand::setChaine(mot, in));
    EXPECT_EQ(mot, "ab");
}

TEST(RunexpandTraiterChain, LeResultatSArreteALExpansion) {
    std::string resultat = "un texte plus long que l'expansion";
    std::ostringstream out;
    runexpand::traiterChain("2a", resultat, out);
    EXPECT_EQ(resultat, "aaa");
}

TEST(Runexpand, LaSuiteDeLEntreeResteNonLue) {
    verifierResteNonLu(runexpand::run, "a3b", " reste\n");
}

}  // namespace
