#include "stepcalc/stepcalc.hpp"

#include <charconv>
#include <istream>
#include <ostream>
#include <string_view>

#include "common/caracteres.hpp"
#include "common/echec.hpp"
#include "common/lecture.hpp"

namespace stepcalc {

namespace {

float valeurChiffre(char c) { return static_cast<float>(c - '0'); }

// A line of output built in place, then written at once.
class Ligne {
  public:
    Ligne& texte(std::string_view t) {
        for (char c : t) tampon_[longueur_++] = c;
        return *this;
    }
    Ligne& caractere(char c) {
        tampon_[longueur_++] = c;
        return *this;
    }
    Ligne& reel(float x) {
        longueur_ += formaterReel(x, tampon_ + longueur_);
        return *this;
    }
    void ecrire(std::ostream& out) const {
        out.write(tampon_, static_cast<std::streamsize>(longueur_));
    }

  private:
    // The longest line: four reals and 26 characters of text.
    char tampon_[4 * TAILLE_REEL + 32];
    std::size_t longueur_ = 0;
};

// "%f\n\n"
void ecrireTotal(std::ostream& out, float total) {
    Ligne().reel(total).texte("\n\n").ecrire(out);
}

// "f1:%f signe: %c f2: %f = %f\n"
void ecrireEtape(std::ostream& out, float f1, char signe, float f2, float resultat) {
    Ligne()
        .texte("f1:")
        .reel(f1)
        .texte(" signe: ")
        .caractere(signe)
        .texte(" f2: ")
        .reel(f2)
        .texte(" = ")
        .reel(resultat)
        .texte("\n")
        .ecrire(out);
}

// The calculator between the starting digit and '='. A step is pending once
// an operator is known and a digit has come since the last step.
struct Calcul {
    float total = 0.0f;
    float operande = 0.0f;
    char signe = '\0';  // '\0' until the first operator is read
    bool chiffreEnAttente = false;

    void effectuerEtape(char signeApplique, std::ostream& out) {
        const float resultat = faireCalc(total, signeApplique, operande);
        ecrireEtape(out, total, signeApplique, operande, resultat);
        total = resultat;
        chiffreEnAttente = false;
    }
};

}  // namespace

std::size_t formaterReel(float x, char* tampon) {
    // Fixed notation with six decimals of the value widened to double gives
    // the digits of "%f"; inf and nan come out as printf writes them, with
    // their sign.
    const auto [fin, erreur] =
        std::to_chars(tampon, tampon + TAILLE_REEL, static_cast<double>(x),
                      std::chars_format::fixed, 6);
    return erreur == std::errc{} ? static_cast<std::size_t>(fin - tampon) : 0;
}

bool lireCar(char* c, std::istream& in) {
    std::streambuf& source = *in.rdbuf();
    using traits = std::istream::traits_type;
    *c = ' ';
    while (*c == ' ' || *c == '\n') {
        const int lu = source.sbumpc();
        if (lu == traits::eof()) return false;
        *c = traits::to_char_type(lu);
    }
    return true;
}

int estEgal(char c) { return c == '=' ? 1 : 0; }

int estOperateur(char c) { return c == '+' || c == '-' || c == '*' ? 1 : 0; }

float somme(float a, float b) { return a + b; }
float soustraction(float a, float b) { return a - b; }
float produit(float a, float b) { return a * b; }

float faireCalc(float a, char signe, float b) {
    switch (signe) {
        case '*': return produit(a, b);
        case '-': return soustraction(a, b);
        case '+': return somme(a, b);
        default: return -1.0f;
    }
}

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    char c = ' ';
    bool rienLu = true;
    do {
        if (!lireCar(&c, in)) {
            const auto probleme = rienLu ? commun::Probleme::entreeVide
                                         : commun::Probleme::entreeIncomplete;
            return commun::refuserEntree(err, NOM, probleme, "un chiffre attendu");
        }
        rienLu = false;
    } while (chiffre(c) != 1);

    Calcul calcul;
    calcul.total = valeurChiffre(c);
    ecrireTotal(out, calcul.total);

    // Only the parity of the count matters past 1, so it is kept as 1, 2 or 3
    // and cannot overflow however long the input is.
    int compteur = 0;
    while (true) {
        if (!lireCar(&c, in)) {
            return commun::refuserEntree(err, NOM, commun::Probleme::entreeIncomplete,
                                         "« = » attendu");
        }
        if (estEgal(c) == 1) break;
        compteur = compteur == 3 ? 2 : compteur + 1;

        const char signePrecedent = calcul.signe;
        if (estOperateur(c) != 0) {
            calcul.signe = c;
        } else if (chiffre(c) != 0) {
            calcul.operande = valeurChiffre(c);
            calcul.chiffreEnAttente = true;
        }
        // The step applies the sign known before the triggering character; an
        // operator read here is the sign of the next step.
        if (compteur == 3 && signePrecedent != '\0') {
            calcul.effectuerEtape(signePrecedent, out);
        }
    }
    if (calcul.signe != '\0' && calcul.chiffreEnAttente) {
        calcul.effectuerEtape(calcul.signe, out);
    }
    return 0;
}

}  // namespace stepcalc
