#include "runexpand/generateur.hpp"

namespace comparer {

std::string genererMot(Hasard& h, std::size_t t) {
    static const std::array<char, 9> autres = {'-', '!',    '.',    '#', '_',
                                               '3', '\xc3', '\xa9', '\0'};
    // At the larger sizes, half the words fill them: past 2^15 and 2^16.
    const std::size_t cible = t > 20000 && pile(h, 50) ? t : longueur(h, t);
    std::string mot;
    if (pile(h, 10)) {
        // One pair repeated up to the whole size: a long run, or a long word.
        const std::string paire = {static_cast<char>('0' + entre(h, 0, 9)), lettre(h)};
        const std::string motif = pile(h, 50) ? paire : std::string(1, lettre(h));
        while (mot.size() + motif.size() <= cible) mot += motif;
    }
    while (mot.size() < cible) {
        switch (entre(h, 0, 6)) {
            case 0:
            case 1: mot += lettre(h); break;
            case 2:
                mot += static_cast<char>('0' + entre(h, 0, 9));
                mot += pile(h, 70) ? lettre(h) : parmi(h, autres);
                break;
            case 3:
                mot += pile(h, 50) ? "0" : "9";
                mot += lettre(h);
                break;
            case 4: mot += parmi(h, autres); break;
            case 5: mot += octetDeMot(h); break;
            default: mot += static_cast<char>('0' + entre(h, 0, 9)); break;
        }
    }
    if (pile(h, 20)) mot += static_cast<char>('0' + entre(h, 0, 9));  // a digit last
    if (pile(h, 3))
        mot[static_cast<std::size_t>(entre(h, 0, static_cast<int>(mot.size()) - 1))] =
            octet(h);  // any byte, white space included, somewhere
    const std::string avant = pile(h, 20) ? blanc(h) : "";
    const std::string apres = pile(h, 50) ? "\n" : pile(h, 30) ? " suite 9z" : "";
    // Filled with blanks before the word, which the reader skips.
    return remplir(h, avant + mot + apres, 0, t);
}

}  // namespace comparer
