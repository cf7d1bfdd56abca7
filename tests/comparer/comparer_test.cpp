// comparer's command line as a Unix tool's: its version, a source or a
// script given alone, colour only where it is wanted, and the class's
// reports for one candidate.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "comparer/ligne_de_commande/options.hpp"
#include "comparer/modes/progression.hpp"
#include "comparer/modes/un_candidat.hpp"
#include "processus.hpp"
#include "tests/comparer/appel.hpp"

namespace {

using appel::comparer;
using appel::Issue;
namespace fs = std::filesystem;
using appel::lire;

const std::string ICI =
    std::string(DOSSIER_CLASSES) + "/ligne-" + std::to_string(getpid());

TEST(LigneDeCommande, LaVersion) {
    const Issue r = comparer({"--version"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(std::regex_match(r.sortie, std::regex("comparer [0-9]+\\.[0-9]+\\.[0-9]+"
                                                      "( \\([0-9a-f]+\\))?\n")))
        << r.sortie;
    EXPECT_EQ(r.erreur, "");
}

// A learner's source or script, given alone by its name in the current
// folder, and what the report must hold of it.
struct Source {
    const char* nom;
    const char* fichier;
    const char* texte;
    const char* attendu;
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.nom; }

// digitloop that always finds 495, in each language; one that does not
// compile.
const Source SOURCES[] = {
    {"C", "dl.c",
     "#include <stdio.h>\n"
     "int main(void) { int n; if (scanf(\"%d\", &n) != 1) return 2;\n"
     "  printf(\"Nombre: %d Convergence: 495 \\n\", n); return 0; }\n",
     "pour rejouer :\n  d=$(mktemp -d) && cc -O2 -o \"$d\"/dl -x c dl.c -lm\n  printf "
     "'%b' '0' | "},
    {"Cpp", "dl.cpp",
     "#include <cstdio>\n"
     "int main() { int n; if (std::scanf(\"%d\", &n) != 1) return 2;\n"
     "  std::printf(\"Nombre: %d Convergence: 495 \\n\", n); }\n",
     "pour rejouer :\n  d=$(mktemp -d) && c++ -O2 -o \"$d\"/dl -x c++ dl.cpp\n  printf "
     "'%b' '0' | "},
    {"Python", "dl.py", "n = int(input())\nprint('Nombre:', n, 'Convergence: 495 ')\n",
     "'TMPDIR=/tmp' 'PYTHONNOUSERSITE=1' python3 dl.py\n"},
    {"NeCompilePas", "casse.c", "int main(void) { return 0 }\n",
     "comparer : digitloop : « casse.c » ne compile pas :\n  casse.c: In function"},
};

class UneSourceSeule : public testing::TestWithParam<Source> {};

// Run from the source's folder, as a learner types it.
TEST_P(UneSourceSeule, EstCompileeOuInterpreteeCommeDansUneClasse) {
    const Source& s = GetParam();
    const std::string dossier = ICI + "/" + s.nom;
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    std::ofstream(dossier + "/" + s.fichier) << s.texte;
    const fs::path avant = fs::current_path();
    fs::current_path(dossier);
    const Issue r = comparer({"digitloop", "--essais", "5", "--", s.fichier});
    fs::current_path(avant);
    EXPECT_EQ(r.statut, 1) << r.erreur << r.sortie;
    EXPECT_NE(r.sortie.find(s.attendu), std::string::npos) << r.sortie << r.erreur;
    fs::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Langues, UneSourceSeule, testing::ValuesIn(SOURCES),
                         [](const testing::TestParamInfo<Source>& i) {
                             return std::string(i.param.nom);
                         });

// A solution of several files, run from the folder above it: its module
// imports, its data file opens where the command says, its traceback names
// it as typed; a file past the bounds and a link that leads out are left
// out of the copy, which the report says.
TEST(LigneDeCommande, LeDossierDeLaSolution) {
    const std::string dossier = ICI + "/plusieurs";
    fs::remove_all(dossier);
    fs::create_directories(dossier + "/tp");
    std::ofstream(dossier + "/tp/digitloop.py")
        << "import sys\nfrom aide import mot\n"
           "print(mot(), open('tp/donnees.txt').read())\n"
           "raise SystemExit(open('tp/gros.bin').read())\n";
    std::ofstream(dossier + "/tp/aide.py") << "def mot():\n    return 'Nombre:'\n";
    std::ofstream(dossier + "/tp/donnees.txt") << "donnees";
    std::ofstream(dossier + "/tp/gros.bin") << std::string(std::size_t{5} << 20, 'x');
    fs::create_symlink("/etc/hostname", dossier + "/tp/dehors");
    const fs::path avant = fs::current_path();
    fs::current_path(dossier);
    const Issue r =
        comparer({"digitloop", "--essais", "0", "--", "python3", "tp/digitloop.py"});
    fs::current_path(avant);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    const std::string laisses =
        "(dossier de la solution : 2 fichiers hors de sa copie : au-delà de ses bornes, "
        "ou des liens qui en sortent)\n";
    for (const std::string& attendu :
         {std::string("! candidat : \"Nombre: donnees\\n\""),
          std::string("File \"tp/digitloop.py\", line 4"),
          std::string(
              "FileNotFoundError: [Errno 2] No such file or directory: 'tp/gros.bin'"),
          laisses, std::string("python3 tp/digitloop.py\n")})
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu << "\n"
                                                             << r.sortie;
    fs::remove_all(dossier);
}

// A run that changes a file of its folder changes nothing of the next
// run's: every run sees the solution's files as they are (one run at a
// time, on one runner, the copy's files shared by the runs).
TEST(LigneDeCommande, UneExecutionNeChangePasLesFichiersDeLaSuivante) {
    const std::string dossier = ICI + "/change";
    fs::remove_all(dossier);
    fs::create_directories(dossier + "/tp");
    std::ofstream(dossier + "/tp/digitloop.py")
        << "d = open('tp/d.txt').read()\nprint(d)\n"
           "try:\n    open('tp/d.txt', 'a').write('x')\nexcept OSError:\n    pass\n";
    std::ofstream(dossier + "/tp/d.txt") << "ok";
    const fs::path avant = fs::current_path();
    fs::current_path(dossier);
    const Issue r = comparer({"digitloop", "--essais", "20", "--travaux", "1", "--",
                              "python3", "tp/digitloop.py"});
    fs::current_path(avant);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("! candidat : \"ok\\n\"\n"), std::string::npos) << r.sortie;
    EXPECT_EQ(fs::file_size(dossier + "/tp/d.txt"), 2U);
    fs::remove_all(dossier);
}

// Colour on a terminal alone, and not when NO_COLOR is there (even empty)
// or the terminal is dumb.
TEST(LigneDeCommande, LaCouleurSeulementOuElleEstVoulue) {
    const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maitre, 0);
    ASSERT_EQ(grantpt(maitre), 0);
    ASSERT_EQ(unlockpt(maitre), 0);
    const int terminal = open(ptsname(maitre), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const int fichier = open("/dev/null", O_WRONLY);
    unsetenv("NO_COLOR");
    setenv("TERM", "xterm", 1);
    EXPECT_TRUE(comparer::enCouleur(terminal));
    EXPECT_FALSE(comparer::enCouleur(fichier));
    for (const char* valeur : {"", "1"}) {
        setenv("NO_COLOR", valeur, 1);
        EXPECT_FALSE(comparer::enCouleur(terminal)) << "NO_COLOR=" << valeur;
    }
    unsetenv("NO_COLOR");
    setenv("TERM", "dumb", 1);
    EXPECT_FALSE(comparer::enCouleur(terminal));
    close(fichier);
    close(terminal);
    close(maitre);
}

// One candidate's JSON, JUnit and CSV are a class's of one learner, named by
// the command.
TEST(LigneDeCommande, LesRapportsDUnCandidat) {
    fs::remove_all(ICI);
    fs::create_directories(ICI);
    const std::string faux = std::string(DOSSIER_CANDIDATS) + "/digitloop_deux_chiffres";
    struct Cas {
        std::string commande;
        int statut;
        const char* verdict;
    };
    for (const Cas& c : {Cas{programme("digitloop"), 0, "ok"}, Cas{faux, 1, "FAUX"}}) {
        const Issue r =
            comparer({"digitloop", "--essais", "5", "--json", ICI + "/r.json", "--junit",
                      ICI + "/r.xml", "--csv", ICI + "/r.csv", "--", c.commande});
        EXPECT_EQ(r.statut, c.statut) << r.erreur;
        const auto j = nlohmann::json::parse(lire(ICI + "/r.json"));
        EXPECT_EQ(j.at("format"), "comparer-classe 2");
        EXPECT_EQ(j.at("eleves"), nlohmann::json::array({c.commande}));
        const auto& paire = j.at("resultats")[0].at("exercices").at("digitloop");
        EXPECT_EQ(paire.at("statut"), c.verdict);
        EXPECT_EQ(paire.at("difference").is_null(), c.statut == 0);
        pugi::xml_document junit;
        ASSERT_TRUE(junit.load_file((ICI + "/r.xml").c_str()));
        EXPECT_EQ(junit.child("testsuites").attribute("failures").as_int(), c.statut);
        EXPECT_NE(lire(ICI + "/r.csv").find("," + std::string(c.verdict) + ","),
                  std::string::npos);
    }
    fs::remove_all(ICI);
}

// The progress line says what comparer does: the trials, the shrinking of
// a finding with its runs so far, the class's shared inputs.
TEST(LigneDeCommande, LaLigneDeProgressionDitCeQuiSeFait) {
    std::ostringstream err;
    comparer::Progression ligne(err, true);
    comparer::Avancement a;
    a.essaisFaits = 417;
    ligne.candidat("digitloop", a, 1000);
    EXPECT_EQ(err.str(), "\rcomparer : digitloop : essai 417 sur 1000\033[K");
    // The trials all made, as shrinking goes (a line of its own, each
    // clearing the rest of the one before; at most ten a second).
    a.essaisFaits = 1000;
    a.enReduction = 1;
    a.executionsDeReduction = 37;
    err.str("");
    comparer::Progression reduction(err, true);
    reduction.candidat("digitloop", a, 1000);
    EXPECT_EQ(err.str(),
              "\rcomparer : digitloop : réduction de la différence trouvée, 37 "
              "exécutions\033[K");
    a.paires = 7;
    a.pairesFinies = 3;
    a.executions = 1234;
    err.str("");
    comparer::Progression classe(err, true);
    classe.classe(a);
    EXPECT_EQ(err.str(),
              "\rcomparer : 3 paires sur 7, 1234 exécutions, 1 différence en "
              "réduction\033[K");
    err.str("");
    comparer::Progression communes(err, true);
    communes.communes(12, 12);
    EXPECT_EQ(err.str(),
              "\rcomparer : entrées trouvées essayées sur les autres solutions : 12 sur "
              "12\033[K");
}

}  // namespace
