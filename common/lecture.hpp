#pragma once
#include <algorithm>
#include <climits>
#include <istream>
#include <string>

#include "common/caracteres.hpp"
#include "common/probleme.hpp"

// Reading from the stream buffer directly, the way the C library's formatted
// reader does, with every way a read can fail told apart. A buffer reports a
// failing source by throwing ErreurLecture, which these functions let through:
// a read error is never taken for the end of the input.

namespace commun {

enum class Lecture { reussie, finEntree, pasUnEntier, horsLimites };

using traits = std::istream::traits_type;

// Skips white space; returns the first other character, left unread, or eof.
inline int sauterBlancs(std::streambuf& source) {
    int c = source.sgetc();
    while (c != traits::eof() && estBlanc(c)) c = source.snextc();
    return c;
}

// Reads the very next characters, as "%c" does, or a whole word, from a copy
// of what the stream buffer holds, a block at a time, for loops that look at
// every byte. When it is done with, it puts back what it took and did not
// deliver (the characters taken from the buffer's current area are still
// there to be put back), so that what follows stays unread.
class LectureParBlocs {
  public:
    explicit LectureParBlocs(std::streambuf& source) : source_(source) {}
    LectureParBlocs(const LectureParBlocs&) = delete;
    LectureParBlocs& operator=(const LectureParBlocs&) = delete;
    ~LectureParBlocs() {
        for (; longueur_ > position_; --longueur_) source_.sungetc();
    }

    // The next character, or eof at the end of the input. (A result rather
    // than a char* parameter, which the compiler must assume may point into
    // this object, keeps the loop in registers.)
    int suivant() {
        if (position_ == longueur_ && !remplir()) return traits::eof();
        return traits::to_int_type(bloc_[position_++]);
    }

    // Appends to mot the characters up to the next white space or the end,
    // a stretch at a time; the white space is left to be read.
    void ajouterJusquAuBlanc(std::string& mot) {
        do {
            const std::size_t debut = position_;
            while (position_ < longueur_ &&
                   !estBlanc(traits::to_int_type(bloc_[position_]))) {
                ++position_;
            }
            mot.append(bloc_ + debut, position_ - debut);
        } while (position_ == longueur_ && remplir());
    }

    // Passes over the characters equal to c that come next.
    void passerLesRepetitions(char c) {
        do {
            while (position_ < longueur_ && bloc_[position_] == c) ++position_;
        } while (position_ == longueur_ && remplir());
    }

  private:
    bool remplir() {
        if (source_.sgetc() == traits::eof()) return false;
        const std::streamsize disponibles =
            std::min<std::streamsize>(source_.in_avail(), sizeof bloc_);
        longueur_ = static_cast<std::size_t>(source_.sgetn(bloc_, disponibles));
        position_ = 0;
        return longueur_ > 0;
    }

    std::streambuf& source_;
    char bloc_[4096];
    std::size_t position_ = 0;
    std::size_t longueur_ = 0;
};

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
    if (c == traits::eof() || chiffre(traits::to_char_type(c)) == 0)
        return Lecture::pasUnEntier;

    // The magnitude is capped just past what an int can hold, so it never
    // overflows however many digits follow.
    const long long limite = negatif ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; c != traits::eof() && chiffre(traits::to_char_type(c)) == 1;
         c = source.snextc()) {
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
