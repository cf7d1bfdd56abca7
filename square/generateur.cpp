#include "square/generateur.hpp"

#include <array>
#include <climits>

namespace comparer {

namespace {

// The eight squares of 1 to 9 that are magic, by rotation and reflection.
std::array<int, 9> loShu(Hasard& h) {
    std::array<int, 9> c = {2, 7, 6, 9, 5, 1, 4, 3, 8};
    for (int k = entre(h, 0, 3); k > 0; --k) {
        c = {c[6], c[3], c[0], c[7], c[4], c[1], c[8], c[5], c[2]};
    }
    if (pile(h, 50)) c = {c[2], c[1], c[0], c[5], c[4], c[3], c[8], c[7], c[6]};
    return c;
}

// Every magic square of order 3, centred on centre.
std::array<long long, 9> magique(long long centre, long long a, long long b) {
    return {centre + a,     centre - a - b, centre + b,     centre - a + b, centre,
            centre + a - b, centre - b,     centre + a + b, centre - a};
}

}  // namespace

std::string genererCarre(Hasard& h, std::size_t t) {
    std::array<long long, 9> v{};
    const std::array<int, 9> normal = loShu(h);
    for (std::size_t i = 0; i < 9; ++i) v[i] = normal[i];
    switch (entre(h, 0, 6)) {
        case 0: break;
        case 1: v = magique(entre(h, -20, 20), entre(h, -9, 9), entre(h, -9, 9)); break;
        case 2: {
            // One cell off: a sum, or a diagonal, no longer agrees.
            if (pile(h, 50))
                v = magique(entre(h, -5, 15), entre(h, -5, 5), entre(h, -5, 5));
            v[static_cast<std::size_t>(entre(h, 0, 8))] +=
                pile(h, 50) ? 1 : -entre(h, 1, 3);
            break;
        }
        case 3:
            v[static_cast<std::size_t>(entre(h, 0, 8))] =
                pile(h, 30) ? bordDInt(h) : parmi(h, std::array<int, 4>{0, 10, -1, 11});
            break;
        case 4:
            for (long long& x : v) x = entre(h, 1, 9);
            break;
        case 5: {
            // Sums near the ends of int, and beyond them.
            const long long bord =
                pile(h, 50) ? INT_MAX - entre(h, 0, 20) : INT_MIN + entre(h, 0, 20);
            const long long a = entre(h, 0, 5);
            const long long b = entre(h, 0, 5);
            const long long centre = bord > 0 ? bord - a - b : bord + a + b;
            v = magique(centre, a, b);
            if (pile(h, 30))
                v[static_cast<std::size_t>(entre(h, 0, 8))] += bord > 0 ? -1 : 1;
            break;
        }
        default:
            for (long long& x : v) x = entre(h, -100, 100);
            break;
    }
    std::string entree = pile(h, 10) ? blanc(h) : "";
    const auto unParmiNeuf = [&](int pourcent, bool possible) {
        return possible && pile(h, pourcent) ? static_cast<std::size_t>(entre(h, 0, 8))
                                             : 9;
    };
    const std::size_t aChevalDe = unParmiNeuf(30, t > 1000);
    const std::size_t long_ = unParmiNeuf(10, t > 3);
    for (std::size_t i = 0; i < 9; ++i) {
        if (i == aChevalDe)
            entree += aCheval(h, entree.size() - (entree.rfind('\n') + 1), t);
        entree += i == long_ ? nombreLong(h, v[i], t) : nombre(h, v[i]);
        if (i == 8) break;
        // Nothing between two numbers only where the next has a sign.
        std::string sep = i % 3 == 2 && pile(h, 50) ? "\n" : separateur(h, t);
        if (sep.empty() && v[i + 1] >= 0) sep = " ";
        entree += sep;
    }
    return entree + apres(h);
}

}  // namespace comparer
