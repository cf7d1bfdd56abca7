#pragma once
#include <iosfwd>
#include <string_view>

#include "common/lecture.hpp"

// A square of int stored row after row, rows always LONGUEUR_LIGNE long; the
// routines take it as a pointer to its first entry with its order n (1..3).
constexpr int LONGUEUR_LIGNE = 3;
using Matrice = int[LONGUEUR_LIGNE * LONGUEUR_LIGNE];

// Reads n x n integers as "%d" does, row by row; stops at the first failed
// read and tells how it went.
commun::Lecture lireMatrice(int* m, int n, std::istream& in);

// Reads the 3 x 3 square that squarecheck and normcheck check: 0 when it is
// read, or, on unusable input, the one-line report on err and its status.
int lireLeCarre(Matrice& carre, std::istream& in, std::ostream& err,
                std::string_view programme);

// Writes the n rows, each entry as " %d ", each row followed by '\n'.
void afficheMat(const int* m, int n, std::ostream& out);

// Writes the longueur entries of v as " %d ", then '\n'.
void afficheVect(const int* v, int longueur, std::ostream& out);

// Sets the longueur entries of v to 0, then writes them with afficheVect.
void setMatriceVals(int* v, int longueur, std::ostream& out);

// Exact sum of row ligne (no overflow for any int entries).
long long calcSommeLigne(const int* m, int n, int ligne);

// Exact sum of column colonne.
long long calcSommeCol(const int* m, int n, int colonne);

// Exact sums of the first diagonal (top left to bottom right) into *diag1 and
// of the second (bottom left to top right) into *diag2.
void calcSommeDiag(const int* m, int n, long long* diag1, long long* diag2);
