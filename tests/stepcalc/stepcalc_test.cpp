#include "stepcalc/stepcalc.hpp"

#include <sstream>

#include "dialogue.hpp"

namespace {

constexpr const char* SANS_CHIFFRE = "stepcalc: entrée incomplète : un chiffre attendu\n";
constexpr const char* SANS_EGAL = "stepcalc: entrée incomplète : « = » attendu\n";

class Stepcalc : public testing::TestWithParam<Cas> {};

TEST_P(Stepcalc, EcritExactementLaSortieAttendue) {
    verifierDialogue(stepcalc::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stepcalc,
    testing::Values(
        Cas{"ChiffreSeul", "7=", "7.000000\n\n", "", 0},
        Cas{"EgalAvantLePremierChiffre", "=5=", "5.000000\n\n", "", 0},
        Cas{"UneEtape",
            "2+3=", "2.000000\n\nf1:2.000000 signe: + f2: 3.000000 = 5.000000\n", "", 0},
        Cas{"DeGaucheADroite", "2+3*4-5=",
            "2.000000\n\n"
            "f1:2.000000 signe: + f2: 3.000000 = 5.000000\n"
            "f1:5.000000 signe: * f2: 4.000000 = 20.000000\n"
            "f1:20.000000 signe: - f2: 5.000000 = 15.000000\n",
            "", 0},
        Cas{"ChaqueChiffreEstUnOperande",
            "1+23=", "1.000000\n\nf1:1.000000 signe: + f2: 3.000000 = 4.000000\n", "", 0},
        Cas{"TabulationComptee", "2\t+3*4=",
            "2.000000\n\n"
            "f1:2.000000 signe: + f2: 3.000000 = 5.000000\n"
            "f1:5.000000 signe: * f2: 4.000000 = 20.000000\n",
            "", 0},
        Cas{"ZeroNegatif", "1-2*0=",
            "1.000000\n\n"
            "f1:1.000000 signe: - f2: 2.000000 = -1.000000\n"
            "f1:-1.000000 signe: * f2: 0.000000 = -0.000000\n",
            "", 0},
        Cas{"SimplePrecision", "9*9*9*9*9*9*9*9=",
            "9.000000\n\n"
            "f1:9.000000 signe: * f2: 9.000000 = 81.000000\n"
            "f1:81.000000 signe: * f2: 9.000000 = 729.000000\n"
            "f1:729.000000 signe: * f2: 9.000000 = 6561.000000\n"
            "f1:6561.000000 signe: * f2: 9.000000 = 59049.000000\n"
            "f1:59049.000000 signe: * f2: 9.000000 = 531441.000000\n"
            "f1:531441.000000 signe: * f2: 9.000000 = 4782969.000000\n"
            "f1:4782969.000000 signe: * f2: 9.000000 = 43046720.000000\n",
            "", 0},
        Cas{"LettresSauteesEtBlancsIgnores", "ab 3 + 4 - 1 =",
            "3.000000\n\n"
            "f1:3.000000 signe: + f2: 4.000000 = 7.000000\n"
            "f1:7.000000 signe: - f2: 1.000000 = 6.000000\n",
            "", 0},
        Cas{"LaBarreNEstPasUnOperateur", "1+2/3=",
            "1.000000\n\nf1:1.000000 signe: + f2: 2.000000 = 3.000000\n"
            "f1:3.000000 signe: + f2: 3.000000 = 6.000000\n",
            "", 0},
        Cas{"EtapeSansOperateurNonFaite", "1234=", "1.000000\n\n", "", 0},
        Cas{"OperateurAuCompteDeclencheur",
            "12+3=", "1.000000\n\nf1:1.000000 signe: + f2: 3.000000 = 4.000000\n", "", 0},
        Cas{"RienNEstLuApresEgal", "1+2=+3=",
            "1.000000\n\nf1:1.000000 signe: + f2: 2.000000 = 3.000000\n", "", 0},
        Cas{"SautDeLigneEntreOperateurEtChiffreNonCompte", "1+\n2*3=",
            "1.000000\n\nf1:1.000000 signe: + f2: 2.000000 = 3.000000\n"
            "f1:3.000000 signe: * f2: 3.000000 = 9.000000\n",
            "", 0},
        Cas{"OperandeDeDepartZero",
            "1+++=", "1.000000\n\nf1:1.000000 signe: + f2: 0.000000 = 1.000000\n", "", 0},
        Cas{"EgalApresOperateursSansChiffre", "1+\n\n=", "1.000000\n\n", "", 0},
        Cas{"EntreeVide", " \n ", "", "stepcalc: entrée vide : un chiffre attendu\n", 2},
        Cas{"TabulationSeule", "\t", "", SANS_CHIFFRE, 2},
        Cas{"AucunChiffre", "+-=abc\n", "", SANS_CHIFFRE, 2},
        Cas{"FinAvantEgal", "2+3*4",
            "2.000000\n\nf1:2.000000 signe: + f2: 3.000000 = 5.000000\n", SANS_EGAL, 2}),
    nomDuCas);

TEST(Stepcalc, InfiniEtNaNSEcriventCommePrintf) {
    // 9^41 passes the float range; then inf * 0 is not a number.
    std::string entree = "9";
    for (int i = 0; i < 45; ++i) entree += "*9";
    entree += "*0*0=";
    std::istringstream in(entree);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(stepcalc::run(in, out, err), 0);
    EXPECT_NE(out.str().find("f2: 9.000000 = inf\n"), std::string::npos);
    EXPECT_NE(out.str().find("f1:inf signe: * f2: 0.000000 = -nan\n"), std::string::npos);
}

TEST(Stepcalc, OperateursEtAutresSignes) {
    for (char c : {'+', '-', '*'}) EXPECT_EQ(stepcalc::estOperateur(c), 1) << c;
    for (char c : {'/', '=', '1', ' '}) EXPECT_EQ(stepcalc::estOperateur(c), 0) << c;
    EXPECT_EQ(stepcalc::faireCalc(2.0f, '/', 3.0f), -1.0f);
    EXPECT_EQ(stepcalc::faireCalc(2.0f, '\0', 3.0f), -1.0f);
}

TEST(Stepcalc, LaSuiteDeLEntreeResteNonLue) {
    verifierResteNonLu(stepcalc::run, "2+3=", "4+5=");
}

}  // namespace
