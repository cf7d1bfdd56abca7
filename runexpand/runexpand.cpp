#include "runexpand/runexpand.hpp"

#include <algorithm>
#include <istream>
#include <ostream>

#include "common/caracteres.hpp"
#include "common/echec.hpp"
#include "common/lecture.hpp"

namespace runexpand {

namespace {

// Number of copies that a count character stands for: its code minus '0'.
int nombreDeCopies(char compte) { return compte - '0'; }

// The expansion is written as it is built, a block at a time rather than a
// character at a time: the bytes are the same, the calls far fewer.
constexpr std::size_t TAILLE_BLOC = std::size_t{1} << 16;

// Where the characters copied once each, from debut on, end: at the first
// digit that has a character after it.
std::size_t finDesCopiesSimples(const std::string& mot, std::size_t debut) {
    std::size_t fin = debut;
    while (fin + 1 < mot.size() && chiffre(mot[fin]) == 0) ++fin;
    return fin + 1 == mot.size() ? mot.size() : fin;
}

// The length of the expansion of mot, so that the result is sized once.
std::size_t longueurExpansion(const std::string& mot) {
    std::size_t longueur = 0;
    for (std::size_t i = 0; i < mot.size();) {
        if (i + 1 < mot.size() && chiffre(mot[i]) == 1) {
            longueur += static_cast<std::size_t>(nombreDeCopies(mot[i]) + 1);
            i += 2;
        } else {
            const std::size_t fin = finDesCopiesSimples(mot, i);
            longueur += fin - i;
            i = fin;
        }
    }
    return longueur;
}

}  // namespace

bool setChaine(std::string& mot, std::istream& in) {
    std::streambuf& tampon = *in.rdbuf();
    mot.clear();
    commun::sauterBlancs(tampon);
    commun::LectureParBlocs source(tampon);
    source.ajouterJusquAuBlanc(mot);
    return !mot.empty();
}

void insererCar(std::string& resultat, char c, std::size_t* p, char compte) {
    const int n = nombreDeCopies(compte);
    if (n <= 0) return;
    const auto copies = static_cast<std::size_t>(n);
    if (resultat.size() < *p + copies) resultat.resize(*p + copies);
    std::fill_n(resultat.begin() + static_cast<std::ptrdiff_t>(*p), copies, c);
    *p += copies;
}

void traiterChain(const std::string& mot, std::string& resultat, std::ostream& out) {
    resultat.resize(longueurExpansion(mot));
    std::size_t i = 0;
    std::size_t p = 0;
    std::size_t ecrits = 0;
    while (i < mot.size()) {
        if (i + 1 < mot.size() && chiffre(mot[i]) == 1) {
            // The digit d repeats the next character, whatever it is, d + 1
            // times: its count character is the digit's code plus one.
            insererCar(resultat, mot[i + 1], &p, static_cast<char>(mot[i] + 1));
            i += 2;
        } else {
            // Letters, the last character and any other character: each
            // copied once, as itself, a stretch at a time.
            const std::size_t fin = finDesCopiesSimples(mot, i);
            std::copy(mot.begin() + static_cast<std::ptrdiff_t>(i),
                      mot.begin() + static_cast<std::ptrdiff_t>(fin),
                      resultat.begin() + static_cast<std::ptrdiff_t>(p));
            p += fin - i;
            i = fin;
        }
        if (p - ecrits >= TAILLE_BLOC) {
            out.write(resultat.data() + ecrits, static_cast<std::streamsize>(p - ecrits));
            ecrits = p;
        }
    }
    out.write(resultat.data() + ecrits, static_cast<std::streamsize>(p - ecrits));
    out << "---->";
    out.write(resultat.data(), static_cast<std::streamsize>(p));
}

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string mot;
    if (!setChaine(mot, in)) {
        return commun::refuserEntree(err, NOM, commun::Probleme::entreeVide,
                                     "un mot attendu");
    }
    std::string resultat;
    traiterChain(mot, resultat, out);
    return 1;
}

}  // namespace runexpand
