#include "square/squarecheck.hpp"

#include <istream>
#include <ostream>

#include "square/matrice.hpp"

namespace squarecheck {

int estMagique(const int* m, int n) {
    int verdict = 1;
    long long diag1 = 0;
    long long diag2 = 0;
    calcSommeDiag(m, LONGUEUR_LIGNE, &diag1, &diag2);
    if (diag1 != diag2) verdict = 0;
    for (int k = 0; k < n && verdict == 1; ++k) {
        const long long ligne = calcSommeLigne(m, LONGUEUR_LIGNE, k);
        if (ligne != calcSommeCol(m, LONGUEUR_LIGNE, k) || ligne != diag1) verdict = 0;
    }
    return verdict;
}

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    Matrice carre{};
    if (const int refus = lireLeCarre(carre, in, err, NOM); refus != 0) return refus;
    afficheMat(carre, 3, out);
    out << (estMagique(carre, 3) == 1 ? "MAGIQUE" : "Non");
    return 1;
}

}  // namespace squarecheck
