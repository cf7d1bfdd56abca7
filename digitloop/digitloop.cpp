/*
 * Reads one int and repeats a digit-sorting subtraction on it until the value stops changing, then
 * prints both. Each step splits the number into three parts, sorts them in place through pointers
 * and subtracts the ascending recomposition from the descending one. Nothing is kept between
 * calls.
 */
#include "digitloop/digitloop.hpp"

#include <istream>
#include <ostream>
#include <string_view>

#include "common/echec.hpp"
#include "common/lecture.hpp"

namespace digitloop {

void decomp3(int n, int* centaines, int* dizaines, int* unites) {
    *centaines = n / 100;
    *dizaines = (n - 100 * *centaines) / 10;
    *unites = n - 100 * *centaines - 10 * *dizaines;
}

long long recomp3(int premier, int deuxieme, int troisieme) {
    return 100LL * premier + 10LL * deuxieme + troisieme;
}

void permuter(int* p, int* q) {
    const int t = *p;
    *p = *q;
    *q = t;
}

void MaxMin(int* p, int* q) {
    if (*p < *q) permuter(p, q);
}

// The third comparison is needed because the second can lift into *q a value above *p: 2, 3, 5
// becomes 3, 2, 5, then 3, 5, 2, then 5, 3, 2.
void ordonne3(int* p, int* q, int* r) {
    MaxMin(p, q);
    MaxMin(q, r);
    MaxMin(p, q);
}

void ordonne3croissant(int* p, int* q, int* r) {
    MaxMin(p, q);
    MaxMin(q, r);
    MaxMin(p, q);
    permuter(p, r);
}

int calcNbr(int n) {
    int premier = 0;
    int deuxieme = 0;
    int troisieme = 0;
    decomp3(n, &premier, &deuxieme, &troisieme);
    ordonne3(&premier, &deuxieme, &troisieme);
    const long long decroissant = recomp3(premier, deuxieme, troisieme);
    ordonne3croissant(&premier, &deuxieme, &troisieme);
    const long long croissant = recomp3(premier, deuxieme, troisieme);
    // Either number alone may leave the int range near its ends; their
    // difference never does.
    return static_cast<int>(decroissant - croissant);
}

// Stops at the first value that is its own successor: 352 gives 297, 693, 594, 495, and 495 gives
// 495.
int convergence(int n) {
    int x = n;
    int y = calcNbr(n);
    while (y != x) {
        x = y;
        y = calcNbr(y);
    }
    return y;
}

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    constexpr std::string_view attendu = "un entier attendu";
    // Tested before lireEntier so that blank input gets its own message.
    if (commun::entreeVide(in)) {
        return commun::refuserEntree(err, NOM, commun::Probleme::entreeVide, attendu);
    }
    int nombre = 0;
    const commun::Lecture lecture = commun::lireEntier(&nombre, in);
    if (lecture != commun::Lecture::reussie) {
        return commun::refuserEntree(err, NOM, commun::probleme(lecture), attendu);
    }
    out << "Nombre: " << nombre << " Convergence: " << convergence(nombre) << " \n";
    return 0;
}

}  // namespace digitloop
