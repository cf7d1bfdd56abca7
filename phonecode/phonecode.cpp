#include "phonecode/phonecode.hpp"

#include <istream>
#include <ostream>

#include "common/caracteres.hpp"
#include "common/echec.hpp"
#include "common/lecture.hpp"

namespace phonecode {

namespace {

// Reads the very next character, as "%c" does; false at the end of the input.
bool lireCaractere(char* c, commun::LectureParBlocs& source) {
    const int lu = source.suivant();
    if (lu == commun::traits::eof()) return false;
    *c = commun::traits::to_char_type(lu);
    return true;
}

int estLettre(char c) { return minuscule(c) == 1 || majuscule(c) == 1 ? 1 : 0; }

}  // namespace

int estVoyelle(char c) {
    // An ASCII letter and its other case differ only in the bit 0x20, and no
    // other byte meets a vowel when that bit is set.
    const char basse = static_cast<char>(c | 0x20);
    return basse == 'a' || basse == 'e' || basse == 'i' || basse == 'o' || basse == 'u' ||
                   basse == 'y'
               ? 1
               : 0;
}

bool soundexcode(std::istream& in, std::ostream& out) {
    commun::LectureParBlocs source(*in.rdbuf());
    int decompte = 4;
    char courant = '\0';
    if (!lireCaractere(&courant, source)) return false;
    char precedent = courant;
    out << "==> " << courant;
    // A word that ends with the input, before its code is complete, ends
    // there.
    while (decompte != 1 && estLettre(courant) == 1) {
        // A direct repeat of a letter is dropped and changes nothing, so a
        // run of it is passed over at once.
        source.passerLesRepetitions(courant);
        if (!lireCaractere(&courant, source)) break;
        if (courant != precedent && estVoyelle(courant) == 0) {
            out.put(courant);
            --decompte;
        }
        precedent = courant;
    }
    return true;
}

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    if (!soundexcode(in, out)) {
        return commun::refuserEntree(err, NOM, commun::Probleme::entreeVide,
                                     "un mot attendu");
    }
    return 0;
}

}  // namespace phonecode
