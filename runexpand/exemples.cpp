// The worked examples of runexpand: what its tests check, row by row, and what
// comparer tries first.
#include "runexpand/exemples.hpp"

#include <string>

namespace runexpand {

namespace {

// traiterChain writes the expansion, an arrow, then the expansion again; a row thus states its
// expansion once. Taking std::string keeps a NUL byte inside it.
std::string deuxFois(const std::string& expansion) {
    return expansion + "---->" + expansion;
}

}  // namespace

const std::vector<commun::Exemple>& exemples() {
    using namespace std::string_literals;
    constexpr const char* SANS_MOT = "runexpand: entrée vide : un mot attendu\n";
    // A digit d followed by a character gives d + 1 copies and uses up both: "34a" gives "4444a",
    // as the 4 is copied and not read as a count. A digit in last place stands for itself. Split
    // literals end an escape before a digit that it would otherwise absorb, and the s suffix keeps
    // the bytes after a NUL. Status 1 is what run returns after an expansion, 2 when there is no
    // word.
    static const std::vector<commun::Exemple> liste = {
        {"ChiffrePlusUnCopies", "3a", deuxFois("aaaa"), "", 1},
        {"LettresEtRepetitions", "a3b2c\n", deuxFois("abbbbccc"), "", 1, " reste\n"},
        {"Majuscules", "A2B", deuxFois("ABBB"), "", 1},
        {"ZeroDonneUneCopie", "0x", deuxFois("x"), "", 1},
        {"NeufDonneDixCopies", "9z", deuxFois(std::string(10, 'z')), "", 1},
        {"ChiffreEnDernierePlace", "ab3", deuxFois("ab3"), "", 1},
        {"ChiffreApresChiffre", "12", deuxFois("22"), "", 1},
        {"ChiffreRepeteAvantLettre", "34a", deuxFois("4444a"), "", 1},
        {"AutreCaractereApresChiffre", "3-", deuxFois("----"), "", 1},
        {"AutreCaractereEnDernierePlace", "x!", deuxFois("x!"), "", 1},
        {"ChiffreSeul", "5", deuxFois("5"), "", 1},
        {"AutreCaractereEnTete", "-a", deuxFois("-a"), "", 1},
        {"AutreCaractereAuMilieu", "a-b", deuxFois("a-b"), "", 1},
        {"OctetsAuDela127",
         "\xc3\xa9"
         "2\xc3",
         deuxFois("\xc3\xa9\xc3\xc3\xc3"), "", 1},
        {"CaractereNul",
         "a\0"
         "2b"s,
         deuxFois("a\0bbb"s), "", 1},
        {"SeulLePremierMotEstLu", " \n\t abc def", deuxFois("abc"), "", 1},
        {"MotDePlusDe63Caracteres", std::string(100, 'k') + "9q",
         deuxFois(std::string(100, 'k') + std::string(10, 'q')), "", 1},
        {"EntreeVide", "", "", SANS_MOT, 2},
        {"BlancsSeulement", " \t\r\n\v\f", "", SANS_MOT, 2}};
    return liste;
}

}  // namespace runexpand
