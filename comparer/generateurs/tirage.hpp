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
// program, in NAME/generateur.cpp.

namespace comparer {

using Hasard = std::mt19937_64;

// Each generator takes a size t, from 1 up to TAILLE_MAXIMALE, and promises
// what it draws at that size; the trials grow, so that a simple mistake is
// found on a simple input and a limit of size (a buffer, a recursion) on a
// large one.
constexpr std::size_t TAILLE_MAXIMALE = 20000;

// The size of trial n of N: 1 at first, growing as (n / N)^2 up to
// TAILLE_MAXIMALE at the last.
std::size_t tailleDeLEssai(std::uint64_t n, std::uint64_t total);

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

}  // namespace comparer
