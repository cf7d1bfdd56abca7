#include "square/generateur.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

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

// The cells of each line of a group, and whether every line sums to 15.
using Ligne = std::array<std::size_t, 3>;
constexpr std::array<Ligne, 3> LIGNES = {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}};
constexpr std::array<Ligne, 3> COLONNES = {{{0, 3, 6}, {1, 4, 7}, {2, 5, 8}}};
constexpr std::array<Ligne, 2> DIAGONALES = {{{0, 4, 8}, {2, 4, 6}}};

template <std::size_t N>
bool font15(const std::array<int, 9>& c, const std::array<Ligne, N>& g) {
    return std::all_of(g.begin(), g.end(),
                       [&](const auto& l) { return c[l[0]] + c[l[1]] + c[l[2]] == 15; });
}

// The squares of 1 to 9, each once, that miss being magic by one group of
// sums alone: rows and columns make 15 but a diagonal does not (64 of
// them), rows and diagonals but a column (104), columns and diagonals but
// a row (104). Found once among the 9! orders.
const std::array<std::vector<std::array<int, 9>>, 3>& manqueUnGroupe() {
    static const auto listes = [] {
        std::array<std::vector<std::array<int, 9>>, 3> l;
        std::array<int, 9> c = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        do {
            const bool lignes = font15(c, LIGNES);
            const bool colonnes = font15(c, COLONNES);
            const bool diagonales = font15(c, DIAGONALES);
            if (lignes && colonnes && !diagonales) l[0].push_back(c);
            if (lignes && !colonnes && diagonales) l[1].push_back(c);
            if (!lignes && colonnes && diagonales) l[2].push_back(c);
        } while (std::next_permutation(c.begin(), c.end()));
        return l;
    }();
    return listes;
}

// A square that meets every condition of a normal magic square but one:
// one group of sums off (above), or every sum 15 with values of 1 to 9
// repeated. A third of the time moved by a constant, which keeps every
// sum equal to every other, so that squarecheck meets them too.
std::array<long long, 9> presqueMagique(Hasard& h) {
    std::array<long long, 9> v{};
    const int sorte = entre(h, 0, 3);
    if (sorte == 3) {
        const int a = entre(h, -2, 2);
        const std::array<int, 3> b = {0, a, -a};
        v = magique(5, a, parmi(h, b));
    } else {
        const auto& liste = manqueUnGroupe()[static_cast<std::size_t>(sorte)];
        const auto& c = liste[static_cast<std::size_t>(
            entre(h, 0, static_cast<int>(liste.size()) - 1))];
        std::copy(c.begin(), c.end(), v.begin());
    }
    if (pile(h, 33)) {
        const long long decalage = entre(h, -50, 50);
        for (long long& x : v) x += decalage;
    }
    return v;
}

}  // namespace

std::string genererCarre(Hasard& h, std::size_t t) {
    std::array<long long, 9> v{};
    const std::array<int, 9> normal = loShu(h);
    for (std::size_t i = 0; i < 9; ++i) v[i] = normal[i];
    switch (entre(h, 0, 7)) {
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
        case 6: v = presqueMagique(h); break;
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
    const std::size_t rempli = unParmiNeuf(100, true);
    std::size_t place = 0;  // where the blanks that fill it go: after that number
    for (std::size_t i = 0; i < 9; ++i) {
        if (i == aChevalDe)
            entree += aCheval(h, entree.size() - (entree.rfind('\n') + 1), t);
        entree += i == long_ ? nombreLong(h, v[i], t) : nombre(h, v[i]);
        if (i == rempli) place = entree.size();
        if (i == 8) break;
        // Nothing between two numbers only where the next has a sign.
        std::string sep = i % 3 == 2 && pile(h, 50) ? "\n" : separateur(h, t);
        if (sep.empty() && v[i + 1] >= 0) sep = " ";
        entree += sep;
    }
    return remplir(h, entree + apres(h), place, t);
}

}  // namespace comparer
