// The worked examples of digitloop: what its tests check, row by row, and what
// comparer tries first.
#include "digitloop/exemples.hpp"

#include <string>

namespace digitloop {

namespace {

using namespace std::string_literals;
using Cas = commun::Exemple;

}  // namespace

const std::vector<commun::Exemple>& exemples() {
    // Pieces of the rows, made on the first call, where a failed allocation
    // is reported like any other.
    constexpr const char* INVALIDE = "digitloop: entrée invalide : un entier attendu\n";
    constexpr const char* SANS_ENTIER = "digitloop: entrée vide : un entier attendu\n";
    static const std::vector<commun::Exemple> liste = {
        Cas{"TroisChiffres", "352", "Nombre: 352 Convergence: 495 \n", "", 0},
        Cas{"DejaPointFixe", "495\n", "Nombre: 495 Convergence: 495 \n", "", 0},
        Cas{"Zero", "0", "Nombre: 0 Convergence: 0 \n", "", 0},
        Cas{"ChiffresEgaux", "999", "Nombre: 999 Convergence: 0 \n", "", 0},
        Cas{"ZerosDeTete", "007", "Nombre: 7 Convergence: 495 \n", "", 0},
        Cas{"SignePlus", "+594", "Nombre: 594 Convergence: 495 \n", "", 0},
        Cas{"QuatreChiffres", "1000", "Nombre: 1000 Convergence: 495 \n", "", 0},
        Cas{"Negatif", "-352", "Nombre: -352 Convergence: 495 \n", "", 0},
        Cas{"NegatifChiffresEgaux", "-111", "Nombre: -111 Convergence: 0 \n", "", 0},
        Cas{"PlusGrandInt", "2147483647", "Nombre: 2147483647 Convergence: 495 \n", "",
            0},
        Cas{"PlusPetitInt", "-2147483648", "Nombre: -2147483648 Convergence: 495 \n", "",
            0},
        Cas{"TexteApresLeNombre", " \n\t42abc", "Nombre: 42 Convergence: 495 \n", "", 0},
        Cas{"EntreeVide", "", "", SANS_ENTIER, 2},
        Cas{"BlancsSeulement", " \n\t\r", "", SANS_ENTIER, 2},
        Cas{"Lettres", "abc", "", INVALIDE, 2}, Cas{"SigneSeul", "-", "", INVALIDE, 2},
        Cas{"SigneSuiviDUnBlanc", "+ 5", "", INVALIDE, 2},
        Cas{"TropGrand", "2147483648", "",
            "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2},
        Cas{"TropPetit", "-2147483649", "",
            "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2},
        Cas{"AuDelaDeIntMaxParUnChiffre", "21474836470", "",
            "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2},
        // '/' and ':' stand just below and above the digits.
        Cas{"BarreAvant", "/5", "", INVALIDE, 2},
        Cas{"DeuxPointsAvant", ":5", "", INVALIDE, 2},
        Cas{"BarreApres", "5/", "Nombre: 5 Convergence: 495 \n", "", 0},
        Cas{"DeuxPointsApres", "50:", "Nombre: 50 Convergence: 495 \n", "", 0},
        Cas{"TresLong", std::string(5000, '9'), "",
            "digitloop: nombre hors des limites d'un int : un entier attendu\n", 2}};
    return liste;
}

}  // namespace digitloop
