#include "stepcalc/generateur.hpp"

namespace comparer {

namespace {

// A chain of products by 9 that passes the largest float, from a total of
// either sign: inf or -inf, then, now and then, a product by 0 (nan, which
// x86-64 makes negative), or a step on the infinity.
std::string versLInfini(Hasard& h) {
    std::string chaine = pile(h, 50) ? "9" : "0-9";
    for (int k = entre(h, 40, 48); k > 0; --k) chaine += "*9";
    if (pile(h, 50)) chaine += "*0";
    if (pile(h, 30))
        chaine += parmi(h, std::array<std::string, 4>{"+1", "-9", "*9", "*0"});
    return chaine;
}

}  // namespace

std::string genererCalcul(Hasard& h, std::size_t t) {
    static const std::array<char, 3> operateurs = {'+', '-', '*'};
    static const std::array<std::string, 6> intrus = {"\t", "/", " ", "\n", "x", "++"};
    std::string entree;
    for (int i = entre(h, 0, 2); i > 0; --i)
        entree += parmi(h, std::array<char, 5>{'a', '=', '+', ' ', 'z'});
    if (pile(h, 15)) {
        entree += versLInfini(h);
    } else if (pile(h, 10)) {
        entree += "0-" + std::to_string(entre(h, 1, 9)) + "*0";  // -0
    } else {
        entree += static_cast<char>('0' + entre(h, 0, 9));
    }
    // At the larger sizes, some inputs fill them: past 2^15 and 2^16.
    const std::size_t pas = t > 20000 && pile(h, 30)
                                ? t / 3
                                : longueur(h, std::max<std::size_t>(t / 3, 1)) - 1;
    for (std::size_t i = 0; i < pas; ++i) {
        if (pile(h, 12)) entree += parmi(h, intrus);
        if (pile(h, 2)) entree += octet(h);
        if (pile(h, 8)) entree += parmi(h, operateurs);  // operators in a row
        entree += parmi(h, operateurs);
        if (pile(h, 8))
            entree += static_cast<char>('0' + entre(h, 0, 9));  // digits in a row
        entree += static_cast<char>('0' + entre(h, 0, 9));
        if (pile(h, 15)) entree += blanc(h);
    }
    entree += '=';
    if (pile(h, 20)) entree += "+3=\n";
    // Filled with blanks before the starting digit, which are skipped.
    return remplir(h, entree, 0, t);
}

}  // namespace comparer
