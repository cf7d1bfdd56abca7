// The worked examples of digitloop: what its tests check, row by row, and what
// comparer tries first.
#include "digitloop/exemples.hpp"

#include <string>

namespace digitloop {

// Each row holds a name, the input, the expected output, the expected error line and the status.
// The table is built on the first call and lives until the program ends, so the reference stays
// valid between calls.
const std::vector<commun::Exemple>& exemples() {
    // Expected when the first character after the blanks cannot begin a number, or when a sign has
    // no digit right after it. Text behind the digits is accepted: 42abc reads as 42.
    constexpr const char* INVALIDE = "digitloop: entrée invalide : un entier attendu\n";
    // Shared by the empty input and the one made of blanks alone.
    constexpr const char* SANS_ENTIER = "digitloop: entrée vide : un entier attendu\n";
    // The first part may exceed one digit: 1000 splits into 10, 0, 0 and gives 1000 - 10 = 990,
    // then 891, 792, 693, 594, 495. Negative parts sort by signed value: -352 gives -235 + 532 =
    // 297. Equal digits give 0 in one step.
    static const std::vector<commun::Exemple> liste = {
        {"TroisChiffres", "352", "Nombre: 352 Convergence: 495 \n", "", 0, "abc 7"},
        {"DejaPointFixe", "495\n", "Nombre: 495 Convergence: 495 \n", "", 0},
        {"Zero", "0", "Nombre: 0 Convergence: 0 \n", "", 0},
        {"ChiffresEgaux", "999", "Nombre: 999 Convergence: 0 \n", "", 0},
        {"ZerosDeTete", "007", "Nombre: 7 Convergence: 495 \n", "", 0},
        {"SignePlus", "+594", "Nombre: 594 Convergence: 495 \n", "", 0},
        {"QuatreChiffres", "1000", "Nombre: 1000 Convergence: 495 \n", "", 0},
        {"Negatif", "-352", "Nombre: -352 Convergence: 495 \n", "", 0},
        {"NegatifChiffresEgaux", "-111", "Nombre: -111 Convergence: 0 \n", "", 0},
        {"PlusGrandInt", "2147483647", "Nombre: 2147483647 Convergence: 495 \n", "", 0},
        {"PlusPetitInt", "-2147483648", "Nombre: -2147483648 Convergence: 495 \n", "", 0},
        {"TexteApresLeNombre", " \n\t42abc", "Nombre: 42 Convergence: 495 \n", "", 0},
        {"EntreeVide", "", "", SANS_ENTIER, 2},
        {"BlancsSeulement", " \n\t\r", "", SANS_ENTIER, 2},
        {"Lettres", "abc", "", INVALIDE, 2},
        {"SigneSeul", "-", "", INVALIDE, 2},
        {"SigneSuiviDUnBlanc", "+ 5", "", INVALIDE, 2},
        {"TropGrand", "2147483648", "",
         "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2},
        {"TropPetit", "-2147483649", "",
         "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2},
        {"AuDelaDeIntMaxParUnChiffre", "21474836470", "",
         "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2},
        // '/' and ':' stand just below and above the digits.
        {"BarreAvant", "/5", "", INVALIDE, 2},
        {"DeuxPointsAvant", ":5", "", INVALIDE, 2},
        {"BarreApres", "5/", "Nombre: 5 Convergence: 495 \n", "", 0},
        {"DeuxPointsApres", "50:", "Nombre: 50 Convergence: 495 \n", "", 0},
        {"TresLong", std::string(5000, '9'), "",
         "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2}};
    return liste;
}

}  // namespace digitloop
