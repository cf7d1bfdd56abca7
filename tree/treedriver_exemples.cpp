// The worked examples of treedriver: what its tests check, row by row, and what
// comparer tries first.
#include "tree/treedriver_exemples.hpp"

#include <string>

namespace treedriver {

// The list is built once and shared by reference, while DOT_538 is made again on each call. If
// building the list throws, the next call tries again.
const std::vector<commun::Exemple>& exemples() {
    // Pieces of the rows, made on the first call, where a failed allocation
    // is reported like any other.
    const std::string DOT_538 =
        "digraph ABR {\n"
        "  \"5\";\n"
        "  \"5\" -> \"3\";\n"
        "  \"5\" -> \"8\";\n"
        "  \"3\";\n"
        "  \"8\";\n"
        "}\n";
    // These are plain pointers, so a row that joins texts must start from a std::string: two
    // pointers cannot be added.
    constexpr const char* PRESENTE = "La valeur est bien présente\n";
    constexpr const char* INTROUVEE = "Val introuvée\n";
    // Expected when the input ends before -1, as in "5 3"; INVALIDE is for text that is not an
    // integer, such as "trois".
    constexpr const char* INCOMPLET =
        "treedriver: entrée incomplète : des entiers terminés par -1 attendus\n";
    constexpr const char* INVALIDE =
        "treedriver: entrée invalide : des entiers terminés par -1 attendus\n";
    // A row gives a name, the input, the text expected on out and on err, then the status. In the
    // first row, 5 is a leaf, 3 goes to its left, giving "(3 5 .)", and 8 to its right, giving "(3
    // 5 8)", so the height is 2. Rows with status 2 still expect the trees printed before the bad
    // input, but no report.
    static const std::vector<commun::Exemple> liste = {
        {"TroisPresent", "5 3 8 -1",
         std::string("5\n(3 5 .)\n(3 5 8)\n") + PRESENTE + "la hauteur de l'ABR est 2\n" +
             DOT_538,
         "", 0, " 3 abc"},
        {"TroisAbsent", "5\n8\n-1\n",
         std::string("5\n(. 5 8)\n") + INTROUVEE + "la hauteur de l'ABR est 2\n" +
             "digraph ABR {\n  \"5\";\n  \"5\" -> \"8\";\n  \"8\";\n}\n",
         "", 0},
        {"MoinsUnSeul", "-1",
         std::string(INTROUVEE) + "la hauteur de l'ABR est 0\ndigraph ABR {\n}\n", "", 0},
        {"ValeurRepetee", "3 3 -1",
         std::string("3\n3\n") + PRESENTE +
             "la hauteur de l'ABR est 1\ndigraph ABR {\n  \"3\";\n}\n",
         "", 0},
        {"ZeroEtNegatifs", "0 -4 -1",
         std::string("0\n(-4 0 .)\n") + INTROUVEE + "la hauteur de l'ABR est 2\n" +
             "digraph ABR {\n  \"0\";\n  \"0\" -> \"-4\";\n  \"-4\";\n}\n",
         "", 0},
        {"RienNEstLuApresMoinsUn", "7 -1 abc 3",
         std::string("7\n") + INTROUVEE +
             "la hauteur de l'ABR est 1\ndigraph ABR {\n  \"7\";\n}\n",
         "", 0},
        {"EntreeVide", "", "",
         "treedriver: entrée vide : des entiers terminés par -1 attendus\n", 2},
        {"FinAvantMoinsUn", "5 3", "5\n(3 5 .)\n", INCOMPLET, 2},
        {"PasUnEntier", "5 trois -1", "5\n", INVALIDE, 2},
        {"HorsLimites", "5 99999999999 -1", "5\n",
         "treedriver: nombre hors des limites d'un int : des entiers terminés par -1 "
         "attendus\n",
         2}};
    // The static list lives until the program ends, so callers may keep the reference.
    return liste;
}

}  // namespace treedriver
