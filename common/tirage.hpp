#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "common/caracteres.hpp"

// What every exercise's generator draws with: the random source, the size
// it is given, and the pieces that several generators share (numbers,
// blanks, letters, bytes, lengths). Each generator lives beside its
// program, in NAME/generateur.cpp, and belongs to comparer, which alone
// runs it: hence its namespace.

namespace comparer {

using Hasard = std::mt19937_64;

// Each generator takes a size t, from 1 up to the largest (TAILLE_MAXIMALE
// unless --taille-max says more), and promises what it draws at that size;
// the trials grow, so that a simple mistake is found on a simple input and
// a limit of size (a buffer, a recursion) on a large one.
constexpr std::size_t TAILLE_MAXIMALE = 70000;

// The largest ordinary trial: only the trials past a frontier are larger.
constexpr std::size_t TAILLE_COURANTE = 20000;

// The sizes where a reader commonly fails: its buffer or its block ends
// there (a token across it is cut in two), or a counter of a short or an
// unsigned short wraps past them.
constexpr std::array<std::size_t, 8> FRONTIERES = {1000, 1024,  4095,  4096,
                                                   8192, 32768, 65535, 65536};

// The size of trial n of N, at most maximum: 1 at first, growing as
// (n / N)^2 up to 20,000 at the last; and one trial in 25 past one of the
// FRONTIERES from 4096 up, or at the maximum, each the same for a given n.
inline std::size_t tailleDeLEssai(std::uint64_t n, std::uint64_t total,
                                  std::size_t maximum = TAILLE_MAXIMALE) {
    if (total == 0 || maximum == 0) return 1;
    if (n % 25 == 0) {
        // Past a frontier by a few bytes, each in turn, or the largest.
        constexpr std::array<std::size_t, 4> GRANDES = {4096, 32768, 65536, 0};
        const std::size_t g = GRANDES[(n / 25) % GRANDES.size()];
        const std::size_t taille = g == 0 ? maximum : g + n % 7;
        return std::clamp<std::size_t>(taille, 1, maximum);
    }
    const long double part =
        static_cast<long double>(n) / static_cast<long double>(total);
    const auto taille = static_cast<std::size_t>(part * part * TAILLE_COURANTE);
    return std::clamp<std::size_t>(taille, 1, std::min(TAILLE_COURANTE, maximum));
}

inline int entre(Hasard& h, int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(h);
}

inline bool pile(Hasard& h, int pourcent) { return entre(h, 1, 100) <= pourcent; }

template <typename T, std::size_t N>
const T& parmi(Hasard& h, const std::array<T, N>& choix) {
    return choix[static_cast<std::size_t>(entre(h, 0, static_cast<int>(N) - 1))];
}

inline std::string blanc(Hasard& h) {
    static const std::array<std::string, 9> blancs = {" ",    " ",    "\n", "\t", "  ",
                                                      " \n ", "\r\n", "\v", "\f"};
    return parmi(h, blancs);
}

inline char lettre(Hasard& h) {
    const char c = static_cast<char>('a' + entre(h, 0, 25));
    return pile(h, 30) ? static_cast<char>(c - 'a' + 'A') : c;
}

// An integer as a person might type it: now and then a '+' or leading zeros.
inline std::string ecrire(Hasard& h, long long valeur) {
    std::string chiffres = std::to_string(valeur < 0 ? -valeur : valeur);
    if (pile(h, 8))
        chiffres = std::string(static_cast<std::size_t>(entre(h, 1, 3)), '0') + chiffres;
    if (valeur < 0) return "-" + chiffres;
    return pile(h, 5) ? "+" + chiffres : chiffres;
}

// Any byte value at all.
inline char octet(Hasard& h) { return static_cast<char>(entre(h, 0, 255)); }

// A byte that is not white space, as a word may hold.
inline char octetDeMot(Hasard& h) {
    char c = octet(h);
    while (estBlanc(c)) c = octet(h);
    return c;
}

// A length from 1 to t, small ones more often: uniform on a scale drawn
// first, so that every size up to t appears.
inline std::size_t longueur(Hasard& h, std::size_t t) {
    const int echelle = entre(h, 0, 3);
    const std::size_t plafond = echelle == 0   ? std::min<std::size_t>(t, 8)
                                : echelle == 1 ? std::min<std::size_t>(t, 100)
                                               : t;
    return static_cast<std::size_t>(
        entre(h, 1, static_cast<int>(std::max<std::size_t>(plafond, 1))));
}

// The ends of int and just past them, and of unsigned int.
inline long long bordDInt(Hasard& h) {
    return parmi(h, std::array<long long, 8>{2147483647LL, -2147483647LL - 1,
                                             2147483646LL, -2147483647LL, 2147483648LL,
                                             -2147483649LL, 4294967295LL, 4294967296LL});
}

// A number as a reader meets it, of the value given: every sign form (a
// '+' now and then), and now and then a few leading zeros.
inline std::string nombre(Hasard& h, long long valeur) {
    const bool negatif = valeur < 0;
    std::string chiffres =
        std::to_string(negatif ? -static_cast<unsigned long long>(valeur)
                               : static_cast<unsigned long long>(valeur));
    if (pile(h, 8))
        chiffres = std::string(static_cast<std::size_t>(entre(h, 1, 3)), '0') + chiffres;
    if (negatif) return "-" + chiffres;
    return pile(h, 5) ? "+" + chiffres : chiffres;
}

// The same number written long, as one number of an input may be: up to
// thousands of leading zeros (the value unchanged), or, one time in five,
// thousands of digits in its place, far past any integer type.
inline std::string nombreLong(Hasard& h, long long valeur, std::size_t t) {
    const std::size_t longueurMax = std::clamp<std::size_t>(t, 2, 5000);
    if (pile(h, 20)) {
        std::string chiffres(1, static_cast<char>('1' + entre(h, 0, 8)));
        for (std::size_t k = longueur(h, longueurMax); k > 1; --k)
            chiffres += static_cast<char>('0' + entre(h, 0, 9));
        return (valeur < 0 ? "-" : "") + chiffres;
    }
    const std::string n = nombre(h, valeur);
    const std::size_t signe = n[0] == '-' || n[0] == '+' ? 1 : 0;
    return n.substr(0, signe) + std::string(longueur(h, longueurMax), '0') +
           n.substr(signe);
}

// Every blank byte that a reader of numbers skips.
constexpr std::array<char, 6> BLANCS = {' ', '\t', '\n', '\v', '\f', '\r'};

// What stands between two numbers: a blank byte of any kind (' ', '\t',
// '\n', '\v', '\f', '\r'), a run of them up to t bytes, and now and then
// nothing at all, so that the next number, a signed one say, is glued to
// the one before.
inline std::string separateur(Hasard& h, std::size_t t) {
    if (pile(h, 4)) return "";
    if (t > 20 && pile(h, 5))
        return std::string(longueur(h, t / 4), pile(h, 50) ? ' ' : parmi(h, BLANCS));
    return pile(h, 60) ? std::string(1, ' ') : std::string(1, parmi(h, BLANCS));
}

// What a reader finds right after the last number it needs: nothing, a
// newline, or, glued to it, a letter, a word, a sign, a digit, a '.', any
// byte; then maybe the rest of a line.
inline std::string apres(Hasard& h) {
    switch (entre(h, 0, 9)) {
        case 0: return "abc";
        case 1: return std::string(1, lettre(h));
        case 2: return pile(h, 50) ? "-1" : "+";
        case 3: return ".5";
        case 4: return std::string(1, static_cast<char>(entre(h, 0, 255)));
        case 5: return std::string(1, static_cast<char>('0' + entre(h, 0, 9))) + " 7";
        case 6: return " reste 1 2\n";
        case 7: return "";
        default: return "\n";
    }
}

// Blanks on the current line that make the next token start a byte or a
// few before one of the FRONTIERES from deja (the bytes before it on the
// line), so that it lies across it; nothing when no frontier fits in t.
inline std::string aCheval(Hasard& h, std::size_t deja, std::size_t t) {
    std::array<std::size_t, FRONTIERES.size()> possibles{};
    std::size_t n = 0;
    for (const std::size_t f : FRONTIERES)
        if (f > deja + 4 && f + 8 <= t) possibles[n++] = f;
    if (n == 0) return "";
    const std::size_t f =
        possibles[static_cast<std::size_t>(entre(h, 0, static_cast<int>(n) - 1))];
    return std::string(f - deja - static_cast<std::size_t>(entre(h, 1, 3)), ' ');
}

// The input made t bytes long by one run of blanks of one kind at place
// (where its reader skips them): always past the ordinary sizes, where only
// the trials past a frontier are, so that each is as large as it says and a
// reader's buffer or counter of that size is crossed; two times in five
// from 4096 bytes up.
inline std::string remplir(Hasard& h, std::string entree, std::size_t place,
                           std::size_t t) {
    if (t <= 4096 || entree.size() >= t || (t <= TAILLE_COURANTE && !pile(h, 40)))
        return entree;
    const char blanc = pile(h, 50) ? ' ' : parmi(h, BLANCS);
    entree.insert(std::min(place, entree.size()), std::string(t - entree.size(), blanc));
    return entree;
}

}  // namespace comparer
