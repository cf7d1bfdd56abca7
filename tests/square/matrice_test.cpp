/*
 * Checks the square's sums, printing and reading on small matrices whose results can be worked out
 * by hand. A matrix is a flat array stored row by row, and the order passed with it says how much
 * of it counts. Sums are compared as long long, and the streams are held in memory so that exact
 * text can be compared.
 */
#include "square/matrice.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace {

TEST(MatriceSommes, LignesColonnesEtDiagonalesDuCarre123) {
    const Matrice m{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(calcSommeLigne(m, 3, 0), 6);
    EXPECT_EQ(calcSommeLigne(m, 3, 1), 15);
    EXPECT_EQ(calcSommeLigne(m, 3, 2), 24);
    EXPECT_EQ(calcSommeCol(m, 3, 0), 12);
    EXPECT_EQ(calcSommeCol(m, 3, 1), 15);
    EXPECT_EQ(calcSommeCol(m, 3, 2), 18);
}

TEST(MatriceSommes, LaSecondeDiagonaleMonteDeBasAGauche) {
    // The final 10 makes the diagonals differ, 16 against 15; with a 9 both would be 15 and
    // swapped results would pass.
    const Matrice m{1, 2, 3, 4, 5, 6, 7, 8, 10};
    long long diag1 = 0;
    long long diag2 = 0;
    calcSommeDiag(m, 3, &diag1, &diag2);
    EXPECT_EQ(diag1, 1 + 5 + 10);
    EXPECT_EQ(diag2, 7 + 5 + 3);
}

TEST(MatriceSommes, ExactesAuDelaDesLimitesDUnInt) {
    const Matrice m{INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, 0, 0, 0};
    // 3LL makes the expected product a long long; 3 * INT_MAX would overflow int.
    EXPECT_EQ(calcSommeLigne(m, 3, 0), 3LL * INT_MAX);
    EXPECT_EQ(calcSommeLigne(m, 3, 1), 3LL * INT_MIN);
    long long diag1 = 0;
    long long diag2 = 0;
    calcSommeDiag(m, 3, &diag1, &diag2);
    EXPECT_EQ(diag1, static_cast<long long>(INT_MAX) + INT_MIN);
}

TEST(MatriceSommes, UnCarreDOrdreUn) {
    // The eight ones lie outside a square of order 1, so reading any of them would move a sum away
    // from 7.
    const Matrice m{7, 1, 1, 1, 1, 1, 1, 1, 1};
    long long diag1 = 0;
    long long diag2 = 0;
    calcSommeDiag(m, 1, &diag1, &diag2);
    EXPECT_EQ(calcSommeLigne(m, 1, 0), 7);
    EXPECT_EQ(calcSommeCol(m, 1, 0), 7);
    EXPECT_EQ(diag1, 7);
    EXPECT_EQ(diag2, 7);
}

TEST(MatriceAffichage, VecteurDeLongueurNulleEcritUnSautDeLigne) {
    std::ostringstream out;
    afficheVect(nullptr, 0, out);
    EXPECT_EQ(out.str(), "\n");
}

TEST(MatriceAffichage, SetMatriceValsEfface) {
    int v[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::ostringstream out;
    setMatriceVals(v, 9, out);
    // The zeros in the text show that clearing comes before printing.
    EXPECT_EQ(out.str(), " 0  0  0  0  0  0  0  0  0 \n");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], 0);
    EXPECT_EQ(v[9], 10);  // past the length: untouched
}

TEST(MatriceLecture, LesNombresViennentLigneParLigne) {
    // Tabs, spaces and both kinds of line ending separate numbers; reading stops right after the
    // ninth, leaving even the space before "reste".
    std::istringstream in("2\n7\t6 9 5 1\r\n4 3 8 reste");
    Matrice m{};
    EXPECT_EQ(lireMatrice(m, 3, in), commun::Lecture::reussie);
    const Matrice attendu{2, 7, 6, 9, 5, 1, 4, 3, 8};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m[i], attendu[i]);
    std::string reste;
    std::getline(in, reste);
    EXPECT_EQ(reste, " reste");
}

}  // namespace
