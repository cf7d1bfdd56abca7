// The worked examples of runexpand: what its tests check, row by row, and what
// comparer tries first.
#include "runexpand/exemples.hpp"

#include <string>

namespace runexpand {

namespace {

using namespace std::string_literals;
using Cas = commun::Exemple;

std::string deuxFois(const std::string& expansion) {
    return expansion + "---->" + expansion;
}

}  // namespace

const std::vector<commun::Exemple>& exemples() {
    constexpr const char* SANS_MOT = "runexpand: entrée vide : un mot attendu\n";
    static const std::vector<commun::Exemple> liste = {
        Cas{"ChiffrePlusUnCopies", "3a", deuxFois("aaaa"), "", 1},
        Cas{"LettresEtRepetitions", "a3b2c\n", deuxFois("abbbbccc"), "", 1},
        Cas{"Majuscules", "A2B", deuxFois("ABBB"), "", 1},
        Cas{"ZeroDonneUneCopie", "0x", deuxFois("x"), "", 1},
        Cas{"NeufDonneDixCopies", "9z", deuxFois(std::string(10, 'z')), "", 1},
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
        Cas{"BlancsSeulement", " \t\r\n\v\f", "", SANS_MOT, 2}};
    return liste;
}

}  // namespace runexpand
