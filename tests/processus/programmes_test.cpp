// The built programs run as processes: main, the streams it hands over and the
// exit status it returns.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "processus.hpp"

namespace {

std::string programme(const char* nom) {
    return std::string(DOSSIER_PROGRAMMES) + "/" + nom;
}

struct Lancement {
    const char* nom;
    const char* programme;
    std::string entree;
    std::string sortie;
    int statut;
    bool erreurAttendue;
};

void PrintTo(const Lancement& l, std::ostream* os) { *os << l.nom; }

class Programmes : public testing::TestWithParam<Lancement> {};

TEST_P(Programmes, SortieEtStatutDuProcessus) {
    const Lancement& l = GetParam();
    const Execution e = executer(programme(l.programme), l.entree);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, l.statut);
    EXPECT_EQ(e.sortie, l.sortie);
    if (l.erreurAttendue) {
        EXPECT_EQ(e.erreur.rfind(std::string(l.programme) + ": ", 0), 0u) << e.erreur;
        EXPECT_EQ(e.erreur.find('\n'), e.erreur.size() - 1) << e.erreur;
    } else {
        EXPECT_EQ(e.erreur, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Executables, Programmes,
    testing::Values(
        Lancement{"SquarecheckMagique", "squarecheck", "2 7 6\n9 5 1\n4 3 8\n",
                  " 2  7  6 \n 9  5  1 \n 4  3  8 \nMAGIQUE", 1, false},
        Lancement{"SquarecheckNon", "squarecheck", "1 2 3 4 5 6 7 8 9",
                  " 1  2  3 \n 4  5  6 \n 7  8  9 \nNon", 1, false},
        Lancement{"SquarecheckIncomplet", "squarecheck", "1 2 3", "", 2, true},
        Lancement{"NormcheckNon", "normcheck", "5 5 5 5 5 5 5 5 5",
                  " 5  5  5 \n 5  5  5 \n 5  5  5 \n 0  0  0  0  0  0  0  0  0 \n"
                  " 0  0  0  0  1  0  0  0  0 \n15Non",
                  1, false},
        Lancement{"NormcheckInvalide", "normcheck", "x", "", 2, true},
        Lancement{"Runexpand", "runexpand", "a3b2c\nreste", "abbbbccc---->abbbbccc", 1,
                  false},
        Lancement{"RunexpandVide", "runexpand", "", "", 2, true},
        Lancement{"Stepcalc", "stepcalc", "2+3=",
                  "2.000000\n\nf1:2.000000 signe: + f2: 3.000000 = 5.000000\n", 0, false},
        Lancement{"StepcalcSansEgal", "stepcalc", "2+3", "2.000000\n\n", 2, true},
        Lancement{"Digitloop", "digitloop", "352\n", "Nombre: 352 Convergence: 495 \n", 0,
                  false},
        Lancement{"DigitloopInvalide", "digitloop", "-", "", 2, true},
        Lancement{"Phonecode", "phonecode", "Robert\n", "==> Rbrt", 0, false},
        Lancement{"PhonecodeSansSautDeLigne", "phonecode", "Lee", "==> L", 0, false},
        Lancement{"PhonecodeVide", "phonecode", "", "", 2, true},
        Lancement{"Treedriver", "treedriver", "5 3 8 -1\n",
                  "5\n(3 5 .)\n(3 5 8)\nLa valeur est bien présente\n"
                  "la hauteur de l'ABR est 2\n"
                  "digraph ABR {\n  \"5\";\n  \"5\" -> \"3\";\n  \"5\" -> \"8\";\n"
                  "  \"3\";\n  \"8\";\n}\n",
                  0, false},
        Lancement{"TreedriverSansMoinsUn", "treedriver", "4", "4\n", 2, true}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A starting digit, taille bytes of characters that never make a step, then
// '=', written in pieces so that the test itself holds little of it.
std::string fichierDeCalcul(const std::string& nom, long long taille) {
    const std::string chemin = testing::TempDir() + nom;
    std::ofstream f(chemin, std::ios::binary);
    f << '7';
    const std::string morceau = "1 2\n3\t4a";
    for (long long ecrit = 0; ecrit < taille;
         ecrit += static_cast<long long>(morceau.size())) {
        f << morceau;
    }
    f << '=';
    return chemin;
}

TEST(ProgrammesTaille, StepcalcLitCinquanteMegaOctetsEnMemoireConstante) {
    const std::string petit = fichierDeCalcul("stepcalc_1Mo", 1LL << 20);
    const std::string grand = fichierDeCalcul("stepcalc_50Mo", 50LL << 20);
    const Execution e1 = executerDepuisFichier(programme("stepcalc"), petit);
    const Execution e50 = executerDepuisFichier(programme("stepcalc"), grand);
    std::remove(petit.c_str());
    std::remove(grand.c_str());
    for (const Execution* e : {&e1, &e50}) {
        EXPECT_EQ(e->statut, 0);
        EXPECT_EQ(e->sortie, "7.000000\n\n");
        EXPECT_EQ(e->erreur, "");
    }
    EXPECT_LT(e50.memoireMaxKo - e1.memoireMaxKo, 4 * 1024)
        << e1.memoireMaxKo << " KB on 1 MB, " << e50.memoireMaxKo << " KB on 50 MB";
}

}  // namespace
