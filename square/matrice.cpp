#include "square/matrice.hpp"

#include <istream>
#include <ostream>

#include "common/echec.hpp"

namespace {

int cellule(const int* m, int ligne, int colonne) {
    return m[LONGUEUR_LIGNE * ligne + colonne];
}

void afficheEntree(int valeur, std::ostream& out) { out << ' ' << valeur << ' '; }

}  // namespace

commun::Lecture lireMatrice(int* m, int n, std::istream& in) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const commun::Lecture resultat =
                commun::lireEntier(&m[LONGUEUR_LIGNE * i + j], in);
            if (resultat != commun::Lecture::reussie) return resultat;
        }
    }
    return commun::Lecture::reussie;
}

int lireLeCarre(Matrice& carre, std::istream& in, std::ostream& err,
                std::string_view programme) {
    constexpr std::string_view ATTENDU = "9 entiers attendus";
    if (commun::entreeVide(in)) {
        return commun::refuserEntree(err, programme, commun::Probleme::entreeVide,
                                     ATTENDU);
    }
    const commun::Lecture lecture = lireMatrice(carre, 3, in);
    if (lecture != commun::Lecture::reussie) {
        return commun::refuserEntree(err, programme, commun::probleme(lecture), ATTENDU);
    }
    return 0;
}

void afficheMat(const int* m, int n, std::ostream& out) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) afficheEntree(cellule(m, i, j), out);
        out << '\n';
    }
}

void afficheVect(const int* v, int longueur, std::ostream& out) {
    for (int i = 0; i < longueur; ++i) afficheEntree(v[i], out);
    out << '\n';
}

void setMatriceVals(int* v, int longueur, std::ostream& out) {
    for (int i = 0; i < longueur; ++i) v[i] = 0;
    afficheVect(v, longueur, out);
}

long long calcSommeLigne(const int* m, int n, int ligne) {
    long long somme = cellule(m, ligne, 0);
    for (int j = 1; j < n; ++j) somme += cellule(m, ligne, j);
    return somme;
}

long long calcSommeCol(const int* m, int n, int colonne) {
    long long somme = cellule(m, 0, colonne);
    for (int i = 1; i < n; ++i) somme += cellule(m, i, colonne);
    return somme;
}

void calcSommeDiag(const int* m, int n, long long* diag1, long long* diag2) {
    *diag1 = cellule(m, 0, 0);
    *diag2 = cellule(m, n - 1, 0);
    for (int i = 1; i < n; ++i) {
        *diag1 += cellule(m, i, i);
        *diag2 += cellule(m, n - 1 - i, i);
    }
}
