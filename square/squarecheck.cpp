#include "square/squarecheck.hpp"

#include <istream>
#include <ostream>
#include <string_view>

#include "common/echec.hpp"
#include "square/matrice.hpp"

namespace squarecheck {

namespace {

constexpr std::string_view ATTENDU = "9 entiers attendus";

}  // namespace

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
    if (commun::entreeVide(in)) {
        return commun::refuserEntree(err, NOM, commun::Probleme::entreeVide, ATTENDU);
    }
    Matrice carre{};
    const commun::Lecture lecture = lireMatrice(carre, 3, in);
    if (lecture != commun::Lecture::reussie) {
        return commun::refuserEntree(err, NOM, commun::probleme(lecture), ATTENDU);
    }
    afficheMat(carre, 3, out);
    out << (estMagique(carre, 3) == 1 ? "MAGIQUE" : "Non");
    return 1;
}

}  // namespace squarecheck
