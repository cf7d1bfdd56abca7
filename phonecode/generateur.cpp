#include "phonecode/generateur.hpp"

namespace comparer {

std::string genererNom(Hasard& h, std::size_t t) {
    static const std::array<char, 12> voyelles = {'a', 'e', 'i', 'o', 'u', 'y',
                                                  'A', 'E', 'I', 'O', 'U', 'Y'};
    // NUL among them: the end of a C string, not of the input.
    static const std::array<std::string, 7> autres = {
        " ", "2", "-", "'", "\xc3\xa9", "\n", std::string(1, '\0')};
    // At the larger sizes, half the words fill them: past 2^15 and 2^16.
    const std::size_t cible = pile(h, 5)                 ? 0
                              : t > 20000 && pile(h, 50) ? t
                                                         : longueur(h, t);
    std::string nom;
    if (pile(h, 10)) {
        // A first letter, then one character repeated up to the whole size.
        nom += lettre(h);
        const char repete = pile(h, 50) ? parmi(h, voyelles) : nom[0];
        nom += std::string(cible > 1 ? cible - 1 : 0, repete);
    }
    while (nom.size() < cible) {
        switch (entre(h, 0, 7)) {
            case 0:
            case 1: nom += parmi(h, voyelles); break;
            case 2: {
                // A repeat, in the same case or in the other.
                const char c = lettre(h);
                nom += c;
                nom += pile(h, 50) ? c : static_cast<char>(c ^ 0x20);
                break;
            }
            case 3: nom += parmi(h, autres); break;
            case 4: nom += octet(h); break;
            default: nom += lettre(h); break;
        }
    }
    // Most words end with a newline; some with the input, right after a
    // letter.
    return pile(h, 75) ? nom + "\n" : nom;
}

}  // namespace comparer
