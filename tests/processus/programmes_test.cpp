// The built programs run as processes: main, the streams it hands over and the
// exit status it returns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/jeu.hpp"
#include "limites_possibles.hpp"
#include "processus.hpp"
#include "programmes_enregistres.hpp"

namespace {

// A starting digit, taille bytes of characters that never make a step, then
// '=', written in pieces so that the test itself holds little of it.
std::string fichierDeCalcul(const std::string& nom, long long taille) {
    std::string chemin = testing::TempDir() + nom + "-" + std::to_string(getpid());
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

// A file of the test's, removed when the test ends; its name is this
// process's own.
class Fichier {
  public:
    Fichier(const std::string& nom, const std::string& contenu)
        : chemin_(testing::TempDir() + nom + "-" + std::to_string(getpid())) {
        std::ofstream(chemin_, std::ios::binary) << contenu;
    }
    ~Fichier() { std::remove(chemin_.c_str()); }
    Fichier(const Fichier&) = delete;
    Fichier& operator=(const Fichier&) = delete;
    const std::string& chemin() const { return chemin_; }

  private:
    std::string chemin_;
};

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
    const ProgrammeEnregistre* programme;
    const commun::Exemple* exemple;
};

void PrintTo(const ExempleEnregistre& e, std::ostream* os) {
    *os << e.programme->nom << "/" << e.exemple->nom;
}

std::vector<ExempleEnregistre> tousLesExemples() {
    std::vector<ExempleEnregistre> liste;
    for (const ProgrammeEnregistre& p : PROGRAMMES_ENREGISTRES)
        for (const commun::Exemple& e : p.exemples()) liste.push_back({&p, &e});
    return liste;
}

class ExemplesEnProcessus : public testing::TestWithParam<ExempleEnregistre> {};

// A line on stderr comes in one write, as the program's own report.
TEST_P(ExemplesEnProcessus, CommeDansSonTableau) {
    const commun::Exemple& cas = *GetParam().exemple;
    Conditions c;
    c.entree = cas.entree + cas.reste;
    c.erreurEnMessages = true;
    const Execution e = executer(programme(GetParam().programme->nom), c);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, cas.statut);
    EXPECT_EQ(e.sortie, cas.sortie);
    EXPECT_EQ(e.erreur, cas.erreur);
    if (!cas.erreur.empty()) {
        EXPECT_EQ(e.messagesErreur.size(), 1u) << e.erreur;
    }
}

// Read from a file, the program leaves the offset just after what it used,
// to the byte that the same dialogue leaves unread in this process.
TEST_P(ExemplesEnProcessus, LaisseLaSuiteDuFichierCommeEnMemoire) {
    const ExempleEnregistre& p = GetParam();
    const std::string entree = p.exemple->entree + p.exemple->reste;
    const commun::Jeu enMemoire = commun::jouer(p.programme->run, entree);
    const Fichier f(std::string(p.programme->nom) + "_" + p.exemple->nom, entree);
    const Execution e = executerDepuisFichier(programme(p.programme->nom), f.chemin());
    EXPECT_EQ(e.statut, enMemoire.statut);
    EXPECT_EQ(e.sortie, enMemoire.sortie);
    EXPECT_EQ(e.resteDuFichier, enMemoire.nonLu);
}

INSTANTIATE_TEST_SUITE_P(Executables, ExemplesEnProcessus,
                         testing::ValuesIn(tousLesExemples()), [](const auto& cas) {
                             return nomDe(cas.param.programme->nom) +
                                    cas.param.exemple->nom;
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
