// The worked examples of normcheck: what its tests check, row by row, and what
// comparer tries first.
#include "square/normcheck_exemples.hpp"

#include <string>

namespace normcheck {

const std::vector<commun::Exemple>& exemples() {
    // Pieces of the rows, made on the first call, where a failed allocation
    // is reported like any other.
    constexpr const char* VIDE = " 0  0  0  0  0  0  0  0  0 \n";
    const std::string LIGNES_276 =
        " 2  7  6 \n 9  5  1 \n 4  3  8 \n"
        " 0  0  0  0  0  0  0  0  0 \n"
        " 0  1  0  0  0  0  0  0  0 \n"
        " 0  1  0  0  0  0  1  0  0 \n"
        " 0  1  0  0  0  1  1  0  0 \n"
        " 0  1  0  0  0  1  1  0  1 \n"
        " 0  1  0  0  1  1  1  0  1 \n"
        " 1  1  0  0  1  1  1  0  1 \n"
        " 1  1  0  1  1  1  1  0  1 \n"
        " 1  1  1  1  1  1  1  0  1 \n"
        " 1  1  1  1  1  1  1  1  1 \n";
    const std::string LIGNES_492 =
        " 4  9  2 \n 3  5  7 \n 8  1  6 \n"
        " 0  0  0  0  0  0  0  0  0 \n"
        " 0  0  0  1  0  0  0  0  0 \n"
        " 0  0  0  1  0  0  0  0  1 \n"
        " 0  1  0  1  0  0  0  0  1 \n"
        " 0  1  1  1  0  0  0  0  1 \n"
        " 0  1  1  1  1  0  0  0  1 \n"
        " 0  1  1  1  1  0  1  0  1 \n"
        " 0  1  1  1  1  0  1  1  1 \n"
        " 1  1  1  1  1  0  1  1  1 \n"
        " 1  1  1  1  1  1  1  1  1 \n";
    const std::string LIGNES_123 =
        " 1  2  3 \n 4  5  6 \n 7  8  9 \n"
        " 0  0  0  0  0  0  0  0  0 \n"
        " 1  0  0  0  0  0  0  0  0 \n"
        " 1  1  0  0  0  0  0  0  0 \n"
        " 1  1  1  0  0  0  0  0  0 \n"
        " 1  1  1  1  0  0  0  0  0 \n"
        " 1  1  1  1  1  0  0  0  0 \n"
        " 1  1  1  1  1  1  0  0  0 \n";
    const std::string LIGNES_186 =
        " 1  8  6 \n 7  5  3 \n 4  2  9 \n"
        " 0  0  0  0  0  0  0  0  0 \n"
        " 1  0  0  0  0  0  0  0  0 \n"
        " 1  0  0  0  0  0  0  1  0 \n"
        " 1  0  0  0  0  1  0  1  0 \n"
        " 1  0  0  0  0  1  1  1  0 \n"
        " 1  0  0  0  1  1  1  1  0 \n"
        " 1  0  1  0  1  1  1  1  0 \n"
        " 1  0  1  1  1  1  1  1  0 \n"
        " 1  1  1  1  1  1  1  1  0 \n"
        " 1  1  1  1  1  1  1  1  1 \n";
    const std::string LIGNES_249 =
        " 2  4  9 \n 6  8  1 \n 7  3  5 \n"
        " 0  0  0  0  0  0  0  0  0 \n"
        " 0  1  0  0  0  0  0  0  0 \n"
        " 0  1  0  1  0  0  0  0  0 \n"
        " 0  1  0  1  0  0  0  0  1 \n"
        " 0  1  0  1  0  1  0  0  1 \n"
        " 0  1  0  1  0  1  0  1  1 \n"
        " 1  1  0  1  0  1  0  1  1 \n"
        " 1  1  0  1  0  1  1  1  1 \n"
        " 1  1  1  1  0  1  1  1  1 \n"
        " 1  1  1  1  1  1  1  1  1 \n";
    constexpr const char* INCOMPLET =
        "normcheck: entrée incomplète : 9 entiers attendus\n";
    static const std::vector<commun::Exemple> liste = {
        {"CarreNormal", "2 7 6 9 5 1 4 3 8", LIGNES_276 + "15MAGIQUE NORMAL", "", 1,
         "\n1 2"},
        {"LoShu", "4\n9\n2\n3\n5\n7\n8\n1\n6\n", LIGNES_492 + "15MAGIQUE NORMAL", "", 1},
        {"LigneDeSommeDifferente", "1 2 3 4 5 6 7 8 9", LIGNES_123 + "6Non", "", 1},
        {"NeufFoisCinq", "5 5 5 5 5 5 5 5 5",
         std::string(" 5  5  5 \n 5  5  5 \n 5  5  5 \n") + VIDE +
             " 0  0  0  0  1  0  0  0  0 \n15Non",
         "", 1},
        {"RepetitionEnDebutDeLigne", "1 2 3 2 3 1 3 1 2",
         std::string(" 1  2  3 \n 2  3  1 \n 3  1  2 \n") + VIDE +
             " 1  0  0  0  0  0  0  0  0 \n"
             " 1  1  0  0  0  0  0  0  0 \n"
             " 1  1  1  0  0  0  0  0  0 \n6Non",
         "", 1},
        {"ColonneDeSommeDifferente", "1 8 6 7 5 3 4 2 9", LIGNES_186 + "15Non", "", 1},
        {"SecondeDiagonaleSeuleDifferente", "2 4 9 6 8 1 7 3 5", LIGNES_249 + "15Non", "",
         1},
        {"ZeroHorsTable", "0 1 2 3 4 5 6 7 8",
         std::string(" 0  1  2 \n 3  4  5 \n 6  7  8 \n") + VIDE + "3Non", "", 1},
        {"NegatifHorsTable", "2 -7 6 9 5 1 4 3 8",
         std::string(" 2  -7  6 \n 9  5  1 \n 4  3  8 \n") + VIDE +
             " 0  1  0  0  0  0  0  0  0 \n1Non",
         "", 1},
        {"DixHorsTable", "2 7 10 9 5 1 4 3 8",
         std::string(" 2  7  10 \n 9  5  1 \n 4  3  8 \n") + VIDE +
             " 0  1  0  0  0  0  0  0  0 \n"
             " 0  1  0  0  0  0  1  0  0 \n19Non",
         "", 1},
        {"SommeDeReferenceExacte", "2147483647 2147483647 2147483647 1 2 3 4 5 6",
         std::string(" 2147483647  2147483647  2147483647 \n 1  2  3 \n 4  5  6 \n") +
             VIDE + "6442450941Non",
         "", 1},
        {"EntreeVide", " \n", "", "normcheck: entrée vide : 9 entiers attendus\n", 2},
        {"CinqEntiers", "2 7 6 9 5", "", INCOMPLET, 2},
        {"PasUnEntier", "2 7 6 9 5 1 4 3 huit", "",
         "normcheck: entrée invalide : 9 entiers attendus\n", 2},
        {"HorsLimites", "-2147483649 7 6 9 5 1 4 3 8", "",
         "normcheck: nombre hors des limites d'un int : 9 entiers attendus\n", 2}};
    return liste;
}

}  // namespace normcheck
