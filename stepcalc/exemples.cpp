// The worked examples of stepcalc: what its tests check, row by row, and what
// comparer tries first.
#include "stepcalc/exemples.hpp"

#include <string>

namespace stepcalc {

const std::vector<commun::Exemple>& exemples() {
    constexpr const char* SANS_CHIFFRE =
        "stepcalc: entrée incomplète : un chiffre attendu\n";
    constexpr const char* SANS_EGAL = "stepcalc: entrée incomplète : « = » attendu\n";
    static const std::vector<commun::Exemple> liste = {
        {"ChiffreSeul", "7=", "7.000000\n\n", "", 0},
        {"EgalAvantLePremierChiffre", "=5=", "5.000000\n\n", "", 0},
        {"UneEtape", "2+3=", "2.000000\n\nf1:2.000000 signe: + f2: 3.000000 = 5.000000\n",
         "", 0, "4+5="},
        {"DeGaucheADroite", "2+3*4-5=",
         "2.000000\n\n"
         "f1:2.000000 signe: + f2: 3.000000 = 5.000000\n"
         "f1:5.000000 signe: * f2: 4.000000 = 20.000000\n"
         "f1:20.000000 signe: - f2: 5.000000 = 15.000000\n",
         "", 0},
        {"ChaqueChiffreEstUnOperande",
         "1+23=", "1.000000\n\nf1:1.000000 signe: + f2: 3.000000 = 4.000000\n", "", 0},
        {"TabulationComptee", "2\t+3*4=",
         "2.000000\n\n"
         "f1:2.000000 signe: + f2: 3.000000 = 5.000000\n"
         "f1:5.000000 signe: * f2: 4.000000 = 20.000000\n",
         "", 0},
        {"ZeroNegatif", "1-2*0=",
         "1.000000\n\n"
         "f1:1.000000 signe: - f2: 2.000000 = -1.000000\n"
         "f1:-1.000000 signe: * f2: 0.000000 = -0.000000\n",
         "", 0},
        {"SimplePrecision", "9*9*9*9*9*9*9*9=",
         "9.000000\n\n"
         "f1:9.000000 signe: * f2: 9.000000 = 81.000000\n"
         "f1:81.000000 signe: * f2: 9.000000 = 729.000000\n"
         "f1:729.000000 signe: * f2: 9.000000 = 6561.000000\n"
         "f1:6561.000000 signe: * f2: 9.000000 = 59049.000000\n"
         "f1:59049.000000 signe: * f2: 9.000000 = 531441.000000\n"
         "f1:531441.000000 signe: * f2: 9.000000 = 4782969.000000\n"
         "f1:4782969.000000 signe: * f2: 9.000000 = 43046720.000000\n",
         "", 0},
        {"LettresSauteesEtBlancsIgnores", "ab 3 + 4 - 1 =",
         "3.000000\n\n"
         "f1:3.000000 signe: + f2: 4.000000 = 7.000000\n"
         "f1:7.000000 signe: - f2: 1.000000 = 6.000000\n",
         "", 0},
        {"LaBarreNEstPasUnOperateur", "1+2/3=",
         "1.000000\n\nf1:1.000000 signe: + f2: 2.000000 = 3.000000\n"
         "f1:3.000000 signe: + f2: 3.000000 = 6.000000\n",
         "", 0},
        {"EtapeSansOperateurNonFaite", "1234=", "1.000000\n\n", "", 0},
        {"OperateurAuCompteDeclencheur",
         "12+3=", "1.000000\n\nf1:1.000000 signe: + f2: 3.000000 = 4.000000\n", "", 0},
        {"RienNEstLuApresEgal",
         "1+2=+3=", "1.000000\n\nf1:1.000000 signe: + f2: 2.000000 = 3.000000\n", "", 0},
        {"SautDeLigneEntreOperateurEtChiffreNonCompte", "1+\n2*3=",
         "1.000000\n\nf1:1.000000 signe: + f2: 2.000000 = 3.000000\n"
         "f1:3.000000 signe: * f2: 3.000000 = 9.000000\n",
         "", 0},
        {"OperandeDeDepartZero",
         "1+++=", "1.000000\n\nf1:1.000000 signe: + f2: 0.000000 = 1.000000\n", "", 0},
        {"EgalApresOperateursSansChiffre", "1+\n\n=", "1.000000\n\n", "", 0},
        {"EntreeVide", " \n ", "", "stepcalc: entrée vide : un chiffre attendu\n", 2},
        {"TabulationSeule", "\t", "", SANS_CHIFFRE, 2},
        {"AucunChiffre", "+-=abc\n", "", SANS_CHIFFRE, 2},
        {"FinAvantEgal", "2+3*4",
         "2.000000\n\nf1:2.000000 signe: + f2: 3.000000 = 5.000000\n", SANS_EGAL, 2}};
    return liste;
}

}  // namespace stepcalc
