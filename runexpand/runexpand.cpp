#include "runexpand/runexpand.hpp"

#include <algorithm>
#include <istream>
#include <ostream>

#include "common/caracteres.hpp"
#include "common/lecture.hpp"

namespace runexpand {

namespace {

// Number of copies that a count character stands for: its code minus '0'.
int nombreDeCopies(char compte) { return compte - '0'; }

}  // namespace

bool setChaine(std::string& mot, std::istream& in) {
    std::streambuf& source = *in.rdbuf();
    using traits = std::istream::traits_type;
    int c = commun::sauterBlancs(source);
    mot.clear();
    while (c != traits::eof() && !commun::estBlanc(c)) {
        mot += traits::to_char_type(c);
        c = source.snextc();
    }
    return !mot.empty();
}

void afficheCar(char c, char compte, std::ostream& out) {
    for (int i = 1; i <= nombreDeCopies(compte); ++i) out.put(c);
}

void insererCar(std::string& resultat, char c, std::size_t* p, char compte) {
    const int n = nombreDeCopies(compte);
    if (n <= 0) return;
    const std::size_t fin = *p + static_cast<std::size_t>(n);
    if (resultat.size() < fin) resultat.resize(fin);
    std::fill(resultat.begin() + static_cast<std::ptrdiff_t>(*p),
              resultat.begin() + static_cast<std::ptrdiff_t>(fin), c);
    *p = fin;
}

void traiterChain(const std::string& mot, std::string& resultat, std::ostream& out) {
    std::size_t i = 0;
    std::size_t p = 0;
    while (i < mot.size()) {
        const bool dernier = i + 1 == mot.size();
        if (!dernier && chiffre(mot[i]) == 1) {
            // The digit d repeats the next character, whatever it is, d + 1
            // times: its count character is the digit's code plus one.
            const char compte = static_cast<char>(mot[i] + 1);
            afficheCar(mot[i + 1], compte, out);
            insererCar(resultat, mot[i + 1], &p, compte);
            i += 2;
        } else {
            // A letter, the last character, or any other character: copied
            // once, as itself.
            afficheCar(mot[i], '1', out);
            insererCar(resultat, mot[i], &p, '1');
            i += 1;
        }
    }
    resultat.resize(p);
    out << "---->" << resultat;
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
