#include "square/normcheck.hpp"

#include <istream>
#include <ostream>

#include "square/matrice.hpp"

namespace normcheck {

void sommeLigneEtVerifNormal(const int* m, int* table, int* verdict,
                             long long* sommeReference, int n, std::ostream& out) {
    *sommeReference = calcSommeLigne(m, n, 0);
    for (int i = 0; i < n && *verdict == 1; ++i) {
        long long sommeLigne = 0;
        for (int j = 0; j < n && *verdict == 1; ++j) {
            const int v = m[LONGUEUR_LIGNE * i + j];
            // A value with no flag (outside 1..n*n) fails like a repeat.
            if (v < 1 || v > n * n || table[v - 1] != 0) {
                *verdict = 0;
            } else {
                sommeLigne += v;
                table[v - 1] = 1;
                afficheVect(table, n * n, out);
            }
        }
        if (sommeLigne != *sommeReference) *verdict = 0;
    }
}

int estMagiqueNormal(const int* m, int n, std::ostream& out) {
    int table[LONGUEUR_LIGNE * LONGUEUR_LIGNE];
    setMatriceVals(table, n * n, out);
    int verdict = 1;
    long long sommeReference = 0;
    sommeLigneEtVerifNormal(m, table, &verdict, &sommeReference, n, out);
    out << sommeReference;

    long long diag1 = 0;
    long long diag2 = 0;
    calcSommeDiag(m, LONGUEUR_LIGNE, &diag1, &diag2);
    if (diag1 != diag2) verdict = 0;
    for (int k = 0; k < n && verdict == 1; ++k) {
        if (calcSommeCol(m, LONGUEUR_LIGNE, k) != sommeReference ||
            sommeReference != diag1) {
            verdict = 0;
        }
    }
    return verdict;
}

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    Matrice carre{};
    if (const int refus = lireLeCarre(carre, in, err, NOM); refus != 0) return refus;
    afficheMat(carre, 3, out);
    const int verdict = estMagiqueNormal(carre, 3, out);
    out << (verdict == 1 ? "MAGIQUE NORMAL" : "Non");
    return 1;
}

}  // namespace normcheck
