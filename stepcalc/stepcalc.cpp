#include "stepcalc/stepcalc.hpp"

#include <array>
#include <cstdio>
#include <istream>
#include <ostream>

#include "common/caracteres.hpp"
#include "common/lecture.hpp"

namespace stepcalc {

namespace {

float valeurChiffre(char c) { return static_cast<float>(c - '0'); }

// Writes one line formatted as printf does: "%f" prints inf and nan too.
template <typename... Valeurs>
void ecrireFormate(std::ostream& out, const char* format, Valeurs... valeurs) {
    std::array<char, 256> ligne{};
    const int longueur = std::snprintf(ligne.data(), ligne.size(), format, valeurs...);
    if (longueur > 0) out.write(ligne.data(), longueur);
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
        ecrireFormate(out, "f1:%f signe: %c f2: %f = %f\n", static_cast<double>(total),
                      signeApplique, static_cast<double>(operande),
                      static_cast<double>(resultat));
        total = resultat;
        chiffreEnAttente = false;
    }
};

}  // namespace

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
    ecrireFormate(out, "%f\n\n", static_cast<double>(calcul.total));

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
