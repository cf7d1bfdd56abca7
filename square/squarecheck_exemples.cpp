// The worked examples of squarecheck: what its tests check, row by row, and what
// comparer tries first.
#include "square/squarecheck_exemples.hpp"

#include <string>

namespace squarecheck {

const std::vector<commun::Exemple>& exemples() {
    // Pieces of the rows, made on the first call, where a failed allocation
    // is reported like any other.
    const std::string MAGIQUE_276 = " 2  7  6 \n 9  5  1 \n 4  3  8 \n";
    constexpr const char* INCOMPLET =
        "squarecheck: entrée incomplète : 9 entiers attendus\n";
    static const std::vector<commun::Exemple> liste = {
        {"CarreMagique", "2 7 6 9 5 1 4 3 8", MAGIQUE_276 + "MAGIQUE", "", 1, "\n1 2"},
        {"TroisLignes", "2 7 6\n9 5 1\n4 3 8\n", MAGIQUE_276 + "MAGIQUE", "", 1},
        {"LignesEtColonnesDifferent", "1 2 3 4 5 6 7 8 9",
         " 1  2  3 \n 4  5  6 \n 7  8  9 \nNon", "", 1},
        {"LoShu", "4 9 2 3 5 7 8 1 6", " 4  9  2 \n 3  5  7 \n 8  1  6 \nMAGIQUE", "", 1},
        {"NeufFoisCinq", "5 5 5 5 5 5 5 5 5", " 5  5  5 \n 5  5  5 \n 5  5  5 \nMAGIQUE",
         "", 1},
        {"ValeursNegatives", "-3 2 1 4 0 -4 -1 -2 3",
         " -3  2  1 \n 4  0  -4 \n -1  -2  3 \nMAGIQUE", "", 1},
        // Every sum is 5 but those of row 0 and column 0, 1.
        {"SeulesLigneEtColonneZeroDifferent", "0 0 1 0 3 2 1 2 2",
         " 0  0  1 \n 0  3  2 \n 1  2  2 \nNon", "", 1},
        {"SecondeDiagonaleDifferente", "1 2 3 2 3 1 3 1 2",
         " 1  2  3 \n 2  3  1 \n 3  1  2 \nNon", "", 1},
        {"SigneExplicite", "+2 7 6 9 5 1 4 3 8", MAGIQUE_276 + "MAGIQUE", "", 1},
        {"SommesAuDelaDUnIntMaisEgales",
         "2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 "
         "2147483647 2147483647 2147483647",
         " 2147483647  2147483647  2147483647 \n 2147483647  2147483647  2147483647 \n"
         " 2147483647  2147483647  2147483647 \nMAGIQUE",
         "", 1},
        // Every sum is -2^32 but the second diagonal's, 0: equal modulo 2^32.
        {"SommesEgalesSeulementModulo2Puissance32",
         "-2147483648 -2147483648 0 -2147483648 0 -2147483648 0 -2147483648 "
         "-2147483648",
         " -2147483648  -2147483648  0 \n -2147483648  0  -2147483648 \n"
         " 0  -2147483648  -2147483648 \nNon",
         "", 1},
        {"ReliquatNonLu", "2 7 6 9 5 1 4 3 8 abc", MAGIQUE_276 + "MAGIQUE", "", 1},
        {"EntreeVide", "", "", "squarecheck: entrée vide : 9 entiers attendus\n", 2},
        {"HuitEntiers", "2 7 6 9 5 1 4 3\n", "", INCOMPLET, 2},
        {"PasUnEntier", "2 7 6 9 x 1 4 3 8", "",
         "squarecheck: entrée invalide : 9 entiers attendus\n", 2},
        {"SigneSeul", "2 7 6 9 - 1 4 3 8", "",
         "squarecheck: entrée invalide : 9 entiers attendus\n", 2},
        {"HorsLimites", "2 7 6 9 2147483648 1 4 3 8", "",
         "squarecheck: nombre hors des limites d'un int : 9 entiers attendus\n", 2}};
    return liste;
}

}  // namespace squarecheck
