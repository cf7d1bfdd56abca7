// The built programs run as processes: main, the streams it hands over and the
// exit status it returns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "limites_possibles.hpp"
#include "processus.hpp"
#include "programmes_enregistres.hpp"

namespace {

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
    Conditions c;
    c.entree = l.entree;
    c.erreurEnMessages = true;
    const Execution e = executer(programme(l.programme), c);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, l.statut);
    EXPECT_EQ(e.sortie, l.sortie);
    if (l.erreurAttendue) {
        // One line, in one write.
        EXPECT_EQ(e.messagesErreur.size(), 1u) << e.erreur;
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
    std::string chemin = testing::TempDir() + nom;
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

// A file of the test's, removed when the test ends.
class Fichier {
  public:
    Fichier(const std::string& nom, const std::string& contenu)
        : chemin_(testing::TempDir() + nom) {
        std::ofstream(chemin_, std::ios::binary) << contenu;
    }
    ~Fichier() { std::remove(chemin_.c_str()); }
    Fichier(const Fichier&) = delete;
    Fichier& operator=(const Fichier&) = delete;
    const std::string& chemin() const { return chemin_; }

  private:
    std::string chemin_;
};

// More than one block of the programs' input buffer.
const std::string PLUS_D_UN_BLOC(70000, ' ');

std::string nomDe(const char* programme) {
    std::string nom = programme;
    nom[0] = static_cast<char>(nom[0] - 'a' + 'A');
    return nom;
}

class ProgrammesEnregistres : public testing::TestWithParam<ProgrammeEnregistre> {};

// Read from a file, a program leaves the file's offset just after what it
// used, as a C program does, so that the next reader of the file gets the
// rest. The first sample ends with a newline that no program needs.
TEST_P(ProgrammesEnregistres, LaisseLaSuiteDuFichierAuLecteurSuivant) {
    const ProgrammeEnregistre& p = GetParam();
    const std::string exemple = p.exemple;
    ASSERT_EQ(exemple.back(), '\n');
    std::string suite;
    for (int i = 0; suite.size() <= 70000; ++i)
        suite += "suite " + std::to_string(i) + '\n';
    const Fichier f(std::string(p.nom) + "_suite", exemple + suite);
    const Execution seul = executer(programme(p.nom), exemple);
    const Execution e = executerDepuisFichier(programme(p.nom), f.chemin());
    EXPECT_EQ(e.statut, seul.statut);
    EXPECT_EQ(e.sortie, seul.sortie);
    EXPECT_EQ(e.resteDuFichier, "\n" + suite);
}

// No large buffer on the stack: a 64 KiB stack, as some containers and
// graders give, is enough.
TEST_P(ProgrammesEnregistres, TourneSurUnePileDe64Ko) {
    if (!limitesPossibles())
        GTEST_SKIP() << "the sanitizers and valgrind need a larger stack";
    const ProgrammeEnregistre& p = GetParam();
    const Execution normal = executer(programme(p.nom), p.exemple);
    Conditions c;
    c.entree = p.exemple;
    c.limitePileKo = 64;
    const Execution e = executer(programme(p.nom), c);
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.statut, normal.statut);
    EXPECT_EQ(e.sortie, normal.sortie);
}

INSTANTIATE_TEST_SUITE_P(Executables, ProgrammesEnregistres,
                         testing::ValuesIn(PROGRAMMES_ENREGISTRES),
                         [](const auto& cas) { return nomDe(cas.param.nom); });

// Every worked example of every recorded program, run as the process that
// users start: the bytes of stdout and stderr, the status, as in its table.
struct ExempleEnregistre {
    const char* programme;
    const commun::Exemple* exemple;
};

void PrintTo(const ExempleEnregistre& e, std::ostream* os) {
    *os << e.programme << "/" << e.exemple->nom;
}

std::vector<ExempleEnregistre> tousLesExemples() {
    std::vector<ExempleEnregistre> liste;
    for (const ProgrammeEnregistre& p : PROGRAMMES_ENREGISTRES)
        for (const commun::Exemple& e : p.exemples()) liste.push_back({p.nom, &e});
    return liste;
}

class ExemplesEnProcessus : public testing::TestWithParam<ExempleEnregistre> {};

TEST_P(ExemplesEnProcessus, CommeDansSonTableau) {
    const commun::Exemple& cas = *GetParam().exemple;
    Conditions c;
    c.entree = cas.entree + cas.reste;
    const Execution e = executer(programme(GetParam().programme), c);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, cas.statut);
    EXPECT_EQ(e.sortie, cas.sortie);
    EXPECT_EQ(e.erreur, cas.erreur);
}

INSTANTIATE_TEST_SUITE_P(Executables, ExemplesEnProcessus,
                         testing::ValuesIn(tousLesExemples()), [](const auto& cas) {
                             return nomDe(cas.param.programme) + cas.param.exemple->nom;
                         });

TEST(ProgrammesPile, ComparerTourneSurUnePileDe64Ko) {
    if (!limitesPossibles())
        GTEST_SKIP() << "the sanitizers and valgrind need a larger stack";
    Conditions c;
    c.arguments = {"digitloop", "--essais", "20", "--", programme("digitloop")};
    c.limitePileKo = 64;
    const Execution e = executer(programme("comparer"), c);
    EXPECT_EQ(e.statut, 0) << e.sortie << e.erreur;
    EXPECT_EQ(e.erreur, "");
}

// What the next reader of the file gets, when the input used spans more
// than one block or is unusable (as "%d" does, "abc" is left whole and only
// the "-" of "-x" is taken).
struct Reste {
    const char* nom;
    const char* programme;
    std::string contenu;
    std::string reste;
    int statut;
};

void PrintTo(const Reste& r, std::ostream* os) { *os << r.nom; }

class ResteDuFichier : public testing::TestWithParam<Reste> {};

TEST_P(ResteDuFichier, EstPourLeLecteurSuivant) {
    const Reste& r = GetParam();
    const Fichier f(r.nom, r.contenu);
    const Execution e = executerDepuisFichier(programme(r.programme), f.chemin());
    EXPECT_EQ(e.statut, r.statut);
    EXPECT_EQ(e.resteDuFichier, r.reste);
}

INSTANTIATE_TEST_SUITE_P(
    Executables, ResteDuFichier,
    testing::Values(
        Reste{"DigitloopPasUnEntier", "digitloop", "abc\nsuite", "abc\nsuite", 2},
        Reste{"DigitloopSigneSeul", "digitloop", "-x\nsuite", "x\nsuite", 2},
        Reste{"DigitloopHorsLimites", "digitloop", "99999999999 suite", " suite", 2},
        Reste{"DigitloopApresPlusDUnBloc", "digitloop", PLUS_D_UN_BLOC + "352 suite",
              " suite", 0},
        Reste{"RunexpandMotPlusLongQuUnBloc", "runexpand",
              std::string(70000, 'a') + " suite", " suite", 1},
        Reste{"RunexpandPuisCat", "runexpand", "abc def\nrest\n", " def\nrest\n", 1},
        Reste{"StepcalcCalculPlusLongQuUnBloc", "stepcalc",
              "1" + std::string(70000, '+') + "=suite", "suite", 0},
        Reste{"StepcalcSansEgal", "stepcalc", PLUS_D_UN_BLOC + "1+2", "", 2},
        Reste{"PhonecodeRepetitionsSurPlusieursBlocs", "phonecode",
              std::string(70001, 'B') + "cdf suite", " suite", 0},
        Reste{"SquarecheckApresPlusDUnBloc", "squarecheck",
              PLUS_D_UN_BLOC + "2 7 6 9 5 1 4 3 8 suite", " suite", 1},
        Reste{"NormcheckInvalideApresPlusDUnBloc", "normcheck",
              PLUS_D_UN_BLOC + "2 7 6 9 x suite", "x suite", 2},
        Reste{"TreedriverApresPlusDUnBloc", "treedriver", PLUS_D_UN_BLOC + "5 -1 suite",
              " suite", 0}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// { digitloop; digitloop; } < f: two dialogues from one open file.
TEST(ResteDuFichier, DeuxDialoguesDansUnMemeFichier) {
    const Fichier f("deux_dialogues", "352\n7\n");
    const int fd = open(f.chemin().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    Conditions c;
    c.descripteurEntree = fd;
    const Execution premier = executer(programme("digitloop"), c);
    const Execution second = executer(programme("digitloop"), c);
    close(fd);
    EXPECT_EQ(premier.sortie, "Nombre: 352 Convergence: 495 \n");
    EXPECT_EQ(second.sortie, "Nombre: 7 Convergence: 495 \n");
    EXPECT_EQ(second.statut, 0);
}

}  // namespace
