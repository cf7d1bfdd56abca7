#pragma once
#include <climits>
#include <istream>
#include <ostream>
#include <string_view>

// Reading a decimal integer the way "%d" does, with every failure told apart,
// and the one-line report that every program gives for unusable input.

enum class Lecture { reussie, finEntree, pasUnEntier, horsLimites };

// White space as the C library's isspace sees it in the "C" locale.
inline bool estBlanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space; returns the first other character, left unread, or eof.
inline int sauterBlancs(std::streambuf& source) {
    int c = source.sgetc();
    while (c != std::istream::traits_type::eof() && estBlanc(c)) c = source.snextc();
    return c;
}

// Skips white space, then reads an optional sign and decimal digits into
// *valeur. What follows the number stays unread. *valeur is set only on
// success; a number outside int is consumed whole and refused.
inline Lecture lireEntier(int* valeur, std::istream& in) {
    std::streambuf& source = *in.rdbuf();
    using traits = std::istream::traits_type;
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

// What went wrong, in French, for the one line written on stderr.
inline std::string_view probleme(Lecture resultat) {
    switch (resultat) {
        case Lecture::finEntree: return "entrée incomplète";
        case Lecture::pasUnEntier: return "entrée invalide";
        case Lecture::horsLimites: return "nombre hors des limites d'un int";
        case Lecture::reussie: break;
    }
    return "lecture réussie";
}

// Writes "programme: problème : attendu" and a newline on err.
inline void signalerEntreeInutilisable(std::ostream& err, std::string_view programme,
                                       std::string_view leProbleme,
                                       std::string_view attendu) {
    err << programme << ": " << leProbleme << " : " << attendu << '\n';
}
