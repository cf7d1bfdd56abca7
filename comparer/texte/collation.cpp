#include "comparer/texte/collation.hpp"

#include <cstdint>
#include <tuple>
#include <vector>

#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// One character's weights: its letter or its class, its accent, its case.
struct Poids {
    std::uint32_t primaire = 0;
    std::uint32_t accent = 0;
    std::uint32_t casse = 0;
};

// The letters of Latin-1 and Latin Extended-A that French writes, from
// U+00C0: their base letters ('\0' where none), their accent (1 to 6).
constexpr char BASES[] =
    "aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";
constexpr std::uint32_t ACCENTS[] = {1, 2, 3, 4, 5, 6, 0, 1, 1, 2, 3, 5, 1, 2, 3, 5,
                                     0, 4, 1, 2, 3, 4, 5, 0, 6, 1, 2, 3, 5, 2, 0, 0,
                                     1, 2, 3, 4, 5, 6, 0, 1, 1, 2, 3, 5, 1, 2, 3, 5,
                                     0, 4, 1, 2, 3, 4, 5, 0, 6, 1, 2, 3, 5, 2, 0, 5};

// A code point and the bytes it takes, or a stray byte as itself.
std::pair<char32_t, std::size_t> point(const std::string& s, std::size_t i) {
    const std::size_t n = longueurUtf8(s, i);
    if (n == 0) return {0x110000 + static_cast<unsigned char>(s[i]), 1};
    char32_t c = static_cast<unsigned char>(s[i]) & (n == 1   ? 0x7f
                                                     : n == 2 ? 0x1f
                                                     : n == 3 ? 0x0f
                                                              : 0x07);
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return {c, n};
}

constexpr std::uint32_t LETTRES = 2000;

void ajouter(std::vector<Poids>& poids, char32_t c) {
    const auto lettre = [&](char base, std::uint32_t accent, bool capitale) {
        poids.push_back({LETTRES + static_cast<std::uint32_t>(base - 'a'), accent,
                         capitale ? 1U : 0U});
    };
    if (c >= 'a' && c <= 'z') return lettre(static_cast<char>(c), 0, false);
    if (c >= 'A' && c <= 'Z') return lettre(static_cast<char>(c - 'A' + 'a'), 0, true);
    if (c >= '0' && c <= '9')
        return poids.push_back({1000 + static_cast<std::uint32_t>(c), 0, 0});
    if (c < 0x80) return poids.push_back({static_cast<std::uint32_t>(c), 0, 0});
    if (c == 0xc6 || c == 0xe6 || c == 0x152 || c == 0x153) {  // Æ æ Œ œ
        const bool capitale = c == 0xc6 || c == 0x152;
        lettre(c == 0xc6 || c == 0xe6 ? 'a' : 'o', 7, capitale);
        return lettre('e', 7, capitale);
    }
    if (c == 0xdf) {  // ß
        lettre('s', 7, false);
        return lettre('s', 7, false);
    }
    if (c >= 0xc0 && c <= 0xff && BASES[c - 0xc0] != '\0')
        return lettre(BASES[c - 0xc0], ACCENTS[c - 0xc0], c < 0xe0);
    poids.push_back({100000 + static_cast<std::uint32_t>(c), 0, 0});
}

std::vector<Poids> poidsDe(const std::string& s) {
    std::vector<Poids> poids;
    for (std::size_t i = 0; i < s.size();) {
        const auto [c, n] = point(s, i);
        ajouter(poids, c);
        i += n;
    }
    return poids;
}

// The weights compared at one level, the shorter first where one is the
// start of the other.
template <typename Niveau>
int comparerA(const std::vector<Poids>& a, const std::vector<Poids>& b, Niveau niveau) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (niveau(a[i]) != niveau(b[i])) return niveau(a[i]) < niveau(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool avantEnFrancais(const std::string& a, const std::string& b) {
    const std::vector<Poids> pa = poidsDe(a);
    const std::vector<Poids> pb = poidsDe(b);
    for (const auto niveau : {&Poids::primaire, &Poids::accent, &Poids::casse}) {
        const int c = comparerA(pa, pb, [&](const Poids& p) { return p.*niveau; });
        if (c != 0) return c < 0;
    }
    return a < b;
}

}  // namespace comparer
