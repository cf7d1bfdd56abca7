#include "phonecode/phonecode.hpp"

#include <istream>
#include <ostream>
#include <string_view>

#include "common/caracteres.hpp"
#include "common/lecture.hpp"

namespace phonecode {

namespace {

// Reads the very next character, as "%c" does; false at the end of the input.
bool lireCaractere(char* c, std::istream& in) {
    const int lu = in.rdbuf()->sbumpc();
    if (lu == std::istream::traits_type::eof()) return false;
    *c = std::istream::traits_type::to_char_type(lu);
    return true;
}

int estLettre(char c) { return minuscule(c) == 1 || majuscule(c) == 1 ? 1 : 0; }

}  // namespace

int estVoyelle(char c) {
    constexpr std::string_view voyelles = "aeiouyAEIOUY";
    return voyelles.find(c) != std::string_view::npos ? 1 : 0;
}

bool soundexcode(std::istream& in, std::ostream& out) {
    int decompte = 4;
    char courant = '\0';
    if (!lireCaractere(&courant, in)) return false;
    char precedent = courant;
    out << "==> " << courant;
    // A word that ends with the input, before its code is complete, ends
    // there.
    while (decompte != 1 && estLettre(courant) == 1 && lireCaractere(&courant, in)) {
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
