/*
 * Draws one of ten kinds of integer, then builds the input text around it: blanks now and then,
 * the number's writing, whatever follows it, all handed to remplir() with t as its upper size. The
 * kind with many digits returns its text directly, as its value may not fit in n.
 */
#include "digitloop/generateur.hpp"

#include <climits>

namespace comparer {

std::string genererNombre(Hasard& h, std::size_t t) {
    long long n = 0;
    switch (entre(h, 0, 9)) {
        case 0: n = entre(h, -12, 12); break;
        case 1: n = 111LL * entre(h, 0, 9) * (pile(h, 30) ? -1 : 1); break;
        case 2: n = parmi(h, std::array<int, 5>{495, 594, 954, 459, 549}); break;
        case 3: n = bordDInt(h); break;
        case 4: n = entre(h, 0, 999); break;
        case 5: n = entre(h, 1000, 99999); break;
        case 6: n = entre(h, INT_MIN, INT_MAX); break;
        case 7: {
            // Many digits, far past int.
            std::string chiffres(1, static_cast<char>('1' + entre(h, 0, 8)));
            // The first digit, 1 to 9, is already there, so a drawn length of 5 adds four more.
            for (std::size_t k = longueur(h, std::min<std::size_t>(t, 40)); k > 1; --k)
                chiffres += static_cast<char>('0' + entre(h, 0, 9));
            return (pile(h, 30) ? "-" : "") + chiffres + (pile(h, 50) ? "\n" : "");
        }
        default: n = entre(h, -999, -1); break;
    }
    std::string entree = pile(h, 20) ? blanc(h) : "";
    if (t > 1000 && pile(h, 30)) entree += aCheval(h, entree.size(), t);
    // Filled with blanks before the number, which the reader skips.
    return remplir(
        h,
        entree + (t > 3 && pile(h, 10) ? nombreLong(h, n, t) : nombre(h, n)) + apres(h),
        0, t);
}

}  // namespace comparer
