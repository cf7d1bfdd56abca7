#pragma once
#include <climits>
#include <istream>

#include "common/echec.hpp"

// Reading from the stream buffer directly, the way the C library's formatted
// reader does, with every way a read can fail told apart. A buffer reports a
// failing source by throwing ErreurLecture, which these functions let through:
// a read error is never taken for the end of the input.

namespace commun {

enum class Lecture { reussie, finEntree, pasUnEntier, horsLimites };

using traits = std::istream::traits_type;

// White space as the C library's isspace sees it in the "C" locale.
inline bool estBlanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space; returns the first other character, left unread, or eof.
inline int sauterBlancs(std::streambuf& source) {
    int c = source.sgetc();
    while (c != traits::eof() && estBlanc(c)) c = source.snextc();
    return c;
}

// Skips white space; true when the input ends there.
inline bool entreeVide(std::istream& in) {
    return sauterBlancs(*in.rdbuf()) == traits::eof();
}

// Skips white space, then reads an optional sign and decimal digits into
// *valeur, as "%d" does. What follows the number stays unread. *valeur is set
// only on success; a number outside int is consumed whole and refused.
inline Lecture lireEntier(int* valeur, std::istream& in) {
    std::streambuf& source = *in.rdbuf();
    int c = sauterBlancs(source);
    if (c == traits::eof()) return Lecture::finEntree;

    const bool negatif = c == '-';
    if (c == '+' || c == '-') c = source.snextc();
    if (c == traits::eof() || c < '0' || c > '9') return Lecture::pasUnEntier;

    // The magnitude is capped just past what an int can hold, so it never
    // overflows however many digits follow.
    const long long limite = negatif ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; c != traits::eof() && c >= '0' && c <= '9'; c = source.snextc()) {
        if (magnitude <= limite) magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > limite) return Lecture::horsLimites;
    *valeur = static_cast<int>(negatif ? -magnitude : magnitude);
    return Lecture::reussie;
}

// The problem to report for a failed read.
constexpr Probleme probleme(Lecture resultat) {
    switch (resultat) {
        case Lecture::pasUnEntier: return Probleme::entreeInvalide;
        case Lecture::horsLimites: return Probleme::horsLimites;
        case Lecture::finEntree:
        case Lecture::reussie: break;
    }
    return Probleme::entreeIncomplete;
}

}  // namespace commun
