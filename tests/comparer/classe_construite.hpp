// The class that the class tests grade, built once for each test process,
// and what those tests share to read its reports back: a class of exact
// solutions, faulty ones, sources that do not compile, missing exercises,
// and learners whose names are markup, a formula and a control byte.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/echec.hpp"
#include "comparer/comparer.hpp"
#include "comparer/moteur/evaluation.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "lanceur/lanceur.hpp"
#include "processus.hpp"
#include "tests/comparer/appel.hpp"

namespace construite {

using appel::comparer;
using appel::Issue;
using appel::sansLesTemps;

namespace fs = std::filesystem;
using nlohmann::json;

// A folder of this process's own: ctest runs each test in a process.
inline const std::string ICI =
    std::string(DOSSIER_CLASSES) + "/" + std::to_string(getpid());
inline const std::string CLASSE = ICI + "/classe";
inline const std::string BALISE = "<img src=x onerror=alert(1)>";
// A formula, a control byte and a byte that is not UTF-8.
inline const std::string FORMULE = "=HYPERLINK(\"x\")\x1b\xff";

inline std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

inline void ecrire(const std::string& chemin, const std::string& texte,
                   bool executable = false) {
    std::ofstream(chemin, std::ios::binary) << texte;
    if (executable) chmod(chemin.c_str(), 0755);
}

// A Python solution that runs our program, which it carries within itself:
// a run sees no file beside its solution, in the sandbox. Given avant, that
// code runs first, with the input read whole in entree, and our program
// then reads what is left of entree.
inline std::string pythonQuiLance(const std::string& nom, const std::string& avant = "") {
    const std::string lecture = avant.empty() ? ""
                                              : "import sys\n"
                                                "entree = sys.stdin.buffer.read()\n" +
                                                    avant +
                                                    "e = os.memfd_create('entree')\n"
                                                    "os.write(e, entree)\n"
                                                    "os.lseek(e, 0, 0)\n"
                                                    "os.dup2(e, 0)\n";
    return "import base64, os\n" + lecture + "fd = os.memfd_create('" + nom +
           "')\n"
           "os.write(fd, base64.b64decode('" +
           comparer::enBase64(lire(programme(nom))) +
           "'))\n"
           "os.execv('/proc/self/fd/%d' % fd, ['" +
           nom + "'])\n";
}

// What each learner was given, and what the reports must say of it.
struct Attendu {
    long echecs = 0;   // FAUX
    long erreurs = 0;  // ne compile pas
    long ignores = 0;  // absent
};

// The class: built once for the whole suite, and graded once.
class Classe : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        fs::remove_all(ICI);
        fs::create_directories(CLASSE);
        const auto eleve = [](const std::string& nom) {
            fs::create_directory(CLASSE + "/" + nom);
            return CLASSE + "/" + nom + "/";
        };
        // Seven exact solutions: our programs.
        const std::string exacte = eleve("exacte");
        for (const comparer::Modele& m : comparer::modeles()) {
            appel::copierCommeUnEleve(programme(std::string(m.nom)),
                                      exacte + std::string(m.nom));
        }
        // Two faulty C++ solutions.
        const std::string fautive = eleve("fautive");
        ecrire(fautive + "runexpand.cpp",
               "#include <iostream>\n#include <string>\n"
               "int main() { std::string m; std::cin >> m; std::cout << m; }\n");
        ecrire(fautive + "digitloop.cpp",
               "#include <cstdio>\n"
               "int main() { int n; if (std::scanf(\"%d\", &n) != 1) return 2;\n"
               "  std::printf(\"Nombre: %d Convergence: 495 \\n\", n); }\n");
        // A source that does not compile, and a solution in Python that
        // hands over to our program.
        const std::string cassee = eleve("cassee");
        ecrire(cassee + "stepcalc.c", "int main(void) { return 0 }\n");
        ecrire(cassee + "digitloop.py", pythonQuiLance("digitloop"));
        // A Python solution wrong only where the input holds a newline: its
        // finding's input, and so its replay, holds an escape.
        ecrire(eleve("sauts") + "digitloop.py", pythonQuiLance("digitloop",
                                                               "if b'\\n' in entree:\n"
                                                               "    print('faux')\n"
                                                               "    sys.exit(0)\n"));
        // Six exercises present, one absent: links to programs in a folder
        // of the learner's own, which are followed.
        const std::string partielle = eleve("partielle");
        fs::create_directory(partielle + "programmes");
        for (const comparer::Modele& m : comparer::modeles()) {
            const std::string nom(m.nom);
            if (nom == "phonecode") continue;
            appel::copierCommeUnEleve(programme(nom), partielle + "programmes/" + nom);
            fs::create_symlink("programmes/" + nom, partielle + nom);
        }
        // Names that a page, a sheet and a terminal must not obey.
        appel::copierCommeUnEleve(programme("digitloop"), eleve(BALISE) + "digitloop");
        fs::copy_file(programme("runexpand"), eleve(FORMULE) + "runexpand.cpp");
        // Not learners: a hidden folder and a file.
        fs::create_directory(CLASSE + "/.cache");
        ecrire(CLASSE + "/LISEZMOI", "rien\n");

        const long m = static_cast<long>(comparer::modeles().size());
        attendus_ = {
            {"exacte", {0, 0, 0}},     {"fautive", {2, 0, m - 2}},
            {"cassee", {0, 1, m - 2}}, {"partielle", {0, 0, 1}},
            {BALISE, {0, 0, m - 1}},   {FORMULE, {0, 1, m - 1}},
            {"sauts", {1, 0, m - 1}},
        };
        entiere_ = new Issue(noter({}, "entiere"));
    }
    static void TearDownTestSuite() {
        delete entiere_;
        fs::remove_all(ICI);
    }

    // Grades the class with those options (few trials: the sanitizers make
    // each run slow, and one row grades it one run at a time), every report in
    // DOSSIER_CLASSES under that name.
    static Issue noter(std::vector<std::string> options, const std::string& nom) {
        std::vector<std::string> arguments = {"--classe", CLASSE, "--essais", "10"};
        for (const char* format : {"junit", "json", "csv", "html", "notes"}) {
            arguments.push_back(std::string("--") + format);
            arguments.push_back(fichier(nom, format));
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        return comparer(arguments);
    }

    static std::string fichier(const std::string& nom, const std::string& format) {
        return ICI + "/" + nom + "." + format;
    }

    static inline std::map<std::string, Attendu> attendus_;
    static inline Issue* entiere_ = nullptr;
};

// The counts of each learner's suite in a JUnit file.
inline std::map<std::string, Attendu> comptesJunit(const std::string& chemin) {
    pugi::xml_document doc;
    const pugi::xml_parse_result lu = doc.load_file(chemin.c_str());
    EXPECT_TRUE(lu) << lu.description();
    std::map<std::string, Attendu> comptes;
    for (const pugi::xml_node suite : doc.child("testsuites").children("testsuite")) {
        Attendu& a = comptes[suite.attribute("name").value()];
        for (const pugi::xml_node cas : suite.children("testcase")) {
            a.echecs += cas.child("failure") ? 1 : 0;
            a.erreurs += cas.child("error") ? 1 : 0;
            a.ignores += cas.child("skipped") ? 1 : 0;
        }
        EXPECT_EQ(suite.attribute("failures").as_llong(), a.echecs);
        EXPECT_EQ(suite.attribute("errors").as_llong(), a.erreurs);
        EXPECT_EQ(suite.attribute("skipped").as_llong(), a.ignores);
    }
    return comptes;
}

inline bool operator==(const Attendu& a, const Attendu& b) {
    return a.echecs == b.echecs && a.erreurs == b.erreurs && a.ignores == b.ignores;
}

inline void PrintTo(const Attendu& a, std::ostream* os) {
    *os << "{" << a.echecs << " FAUX, " << a.erreurs << " erreurs, " << a.ignores
        << " absents}";
}

// The names as the reports show them: the control byte escaped.
inline std::map<std::string, Attendu> commeMontres(
    std::map<std::string, Attendu> attendus, const std::string& echappe) {
    const auto f = attendus.extract(FORMULE);
    attendus.emplace(echappe, f.mapped());
    return attendus;
}

// Characters of UTF-8 text.
inline std::size_t largeur(const std::string& texte) {
    return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

// The grid of the class as built, whatever exercises there are: a column
// per exercise as wide as its widest cell, two spaces between columns.
inline std::string grilleAttendue() {
    std::vector<std::string> exercices;
    for (const comparer::Modele& m : comparer::modeles()) exercices.emplace_back(m.nom);
    const auto tous = [&](const std::string& mot, const std::string& sauf) {
        std::map<std::string, std::string> cases;
        for (const std::string& e : exercices) cases[e] = e == sauf ? "absent" : mot;
        return cases;
    };
    // Each learner as the grid shows it, and the cells that are not absent.
    const std::vector<std::pair<std::string, std::map<std::string, std::string>>> eleves =
        {
            {BALISE, {{"digitloop", "ok"}}},
            {"=HYPERLINK(\"x\")\\x1b\\xff", {{"runexpand", "ne compile pas"}}},
            {"cassee", {{"stepcalc", "ne compile pas"}, {"digitloop", "ok"}}},
            {"exacte", tous("ok", "")},
            {"fautive", {{"runexpand", "FAUX"}, {"digitloop", "FAUX"}}},
            {"partielle", tous("ok", "phonecode")},
            {"sauts", {{"digitloop", "FAUX"}}},
        };
    std::vector<std::vector<std::string>> lignes = {{"élève"}};
    lignes[0].insert(lignes[0].end(), exercices.begin(), exercices.end());
    lignes[0].push_back("réussis");
    // What each exercise was passed by, of the solutions handed in.
    std::map<std::string, std::pair<int, int>> parExercice;
    const auto sur = [](std::pair<int, int> p) {
        return p.second == 0 ? std::string()
                             : std::to_string(p.first) + "/" + std::to_string(p.second);
    };
    for (const auto& [nom, cases] : eleves) {
        lignes.push_back({nom});
        std::pair<int, int> reussis;
        for (const std::string& e : exercices) {
            lignes.back().push_back(cases.count(e) != 0 ? cases.at(e) : "absent");
            if (cases.count(e) == 0 || cases.at(e) == "absent") continue;
            const int ok = cases.at(e) == "ok" ? 1 : 0;
            reussis.first += ok;
            ++reussis.second;
            parExercice[e].first += ok;
            ++parExercice[e].second;
        }
        lignes.back().push_back(sur(reussis));
    }
    lignes.push_back({"réussis"});
    for (const std::string& e : exercices) lignes.back().push_back(sur(parExercice[e]));
    std::vector<std::size_t> largeurs(lignes[0].size(), 0);
    for (const auto& l : lignes)
        for (std::size_t c = 0; c < l.size(); ++c)
            largeurs[c] = std::max(largeurs[c], largeur(l[c]));
    std::string grille;
    for (const auto& l : lignes) {
        for (std::size_t c = 0; c + 1 < l.size(); ++c)
            grille += l[c] + std::string(largeurs[c] - largeur(l[c]) + 2, ' ');
        grille += l.back() + "\n";
    }
    const std::size_t m = exercices.size();
    return grille + "comparer : 7 élèves, " + std::to_string(7 * m) +
           " paires : " + std::to_string(2 * m + 1) + " ok, 3 FAUX, " +
           std::to_string(5 * m - 6) + " absent, 2 ne compile pas (graine " +
           std::to_string(comparer::GRAINE_PAR_DEFAUT) + ", 10 essais)\n";
}

// The replay commands of a report's text, in their order.
inline std::vector<std::string> rejeux(const std::string& texte) {
    std::vector<std::string> lignes;
    const std::regex rejeu("pour rejouer :\n  ([^\n]*)\n");
    for (auto m = std::sregex_iterator(texte.begin(), texte.end(), rejeu);
         m != std::sregex_iterator(); ++m)
        lignes.push_back((*m)[1]);
    return lignes;
}

// The replays of the JUnit file: its failures' texts, as an XML reader
// gives them.
inline std::vector<std::string> rejeuxJunit(const std::string& chemin) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(chemin.c_str()));
    std::string textes;
    for (const pugi::xpath_node n : doc.select_nodes("//failure"))
        textes += n.node().child_value();
    return rejeux(textes);
}

// A small RFC 4180 reader: quoted fields, doubled quotes, CRLF rows.
inline std::vector<std::vector<std::string>> lireCsv(const std::string& texte) {
    std::vector<std::vector<std::string>> lignes(1);
    std::string cellule;
    bool cite = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (cite) {
            if (c == '"' && i + 1 < texte.size() && texte[i + 1] == '"') {
                cellule += '"';
                ++i;
            } else if (c == '"') {
                cite = false;
            } else {
                cellule += c;
            }
        } else if (c == '"') {
            cite = true;
        } else if (c == ',') {
            lignes.back().push_back(cellule);
            cellule.clear();
        } else if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
            lignes.back().push_back(cellule);
            cellule.clear();
            lignes.emplace_back();
            ++i;
        } else {
            cellule += c;
        }
    }
    lignes.pop_back();  // after the last CRLF
    return lignes;
}

// Where the browser is, if it is installed.
inline std::string chromium() {
    for (const char* nom : {"chromium", "chromium-browser"}) {
        for (const char* dossier : {"/usr/bin/", "/usr/local/bin/", "/snap/bin/"}) {
            std::string chemin = std::string(dossier) + nom;
            if (access(chemin.c_str(), X_OK) == 0) return chemin;
        }
    }
    return "";
}

// What headless Chromium (navigateur, from chromium()) makes of the page:
// its DOM on stdout, with a profile folder of its own.
inline lanceur::Resultat domDansChromium(const std::string& navigateur,
                                         const std::string& page,
                                         const std::string& profil) {
    lanceur::Demande d;
    d.commande = {navigateur,      "--headless",
                  "--disable-gpu", "--user-data-dir=" + profil,
                  "--dump-dom",    "file://" + page};
    if (geteuid() == 0) d.commande.insert(d.commande.begin() + 1, "--no-sandbox");
    d.limites.delai = DUREE_DES_TESTS;
    return lanceur::executer(d);
}

inline std::size_t occurrences(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    for (auto ou = texte.find(motif); ou != std::string::npos;
         ou = texte.find(motif, ou + 1))
        ++n;
    return n;
}

struct Refus {
    const char* nom;
    std::vector<std::string> parts;  // from the shares made by the suite
    std::string message;
};

// A copy of share 1/2 changed by retoucher, under that name, as a teacher
// or a script could have left it.
inline void retoucher(const std::string& part, const std::string& nom,
                      const std::function<void(json&)>& retouche) {
    json j = json::parse(lire(part));
    retouche(j);
    ecrire(nom, j.dump(1));
}

// A class behind a folder closed to others (as under /root): every solution
// is reached, compiled or run, in both modes, and the folder stays closed.
// The learner's folder holds our phonecode, a runexpand in Python that
// hands over to a copy of our program beside it, a digitloop in C that
// always finds 495, and a stepcalc in C that does not compile, whose
// compiler's lines name it where it is. A second learner's digitloop in C
// includes the first one's: no folder of the class is reached through its
// source, so it does not compile.
// The name of a row run in each mode: --isolement or --sans-isolement.
inline std::string nomDuMode(const testing::TestParamInfo<const char*>& cas) {
    return std::string(cas.param) == "--isolement" ? "BacASable" : "SansIsolement";
}

class ClasseFermee : public testing::TestWithParam<const char*> {};

// A learner who plants a Python user site (a usercustomize, in its HOME and
// in a /tmp/.local open to all) changes no later run, its own or another
// learner's: each run has a HOME and TMPDIR of its own, and Python ignores
// the user site. One worker, so that every run follows the planting on the
// same runner, in both modes.
class ClassePlantee : public testing::TestWithParam<const char*> {};

// Whatever comparer makes for a class (its scratch folder, each pair's
// folder, the compiled programs) is open to comparer alone, from the first
// compilation to the end of the runs: no other account of the machine may
// put its own program in a learner's place. Watched for as it runs, in both
// modes.
class ClasseBrouillon : public testing::TestWithParam<const char*> {};

// The words that run a command as pid 1 of a PID namespace of its own: as
// root, or in a user namespace of its own otherwise; with a /proc of its
// namespace (as a container has) or with the machine's.
inline std::vector<std::string> enPid1(bool sonProc) {
    std::vector<std::string> mots = {"/usr/bin/unshare"};
    if (geteuid() != 0) mots.insert(mots.end(), {"--user", "--map-root-user"});
    mots.insert(mots.end(), {"--pid", "--fork"});
    if (sonProc) mots.push_back("--mount-proc");
    return mots;
}

inline bool pid1Possible() {
    std::vector<std::string> commande = enPid1(true);
    commande.push_back("/bin/true");
    lanceur::Demande d;
    d.commande = commande;
    d.limites.delai = std::chrono::seconds(10);
    return lanceur::executer(d).statut == 0;
}

// A compiler that the machine lacks (here: GCC's own programs covered by an
// empty tmpfs, in a mount namespace of the row's own, root only) is the
// machine's failure, found on a program that compiles before any learner's
// source: status 3 and one line, no learner graded `ne compile pas`.
class ClasseSansCompilateur : public testing::TestWithParam<const char*> {};

// A scratch folder on a full disk is the machine's failure, not the
// learners': before any compiler runs, status 3 and one line naming it, in
// the sandbox and without it. The disk: a tmpfs of 100 MiB, 70 of them
// taken, in a mount namespace of the row's own (root only).
class ClasseDisquePlein : public testing::TestWithParam<const char*> {};

// Whether this process may raise its hard limits (CAP_SYS_RESOURCE), as
// root may in some containers and not in others.
inline bool peutReleverSesLimites() {
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);)
        if (ligne.starts_with("CapEff:"))
            return ((std::strtoull(ligne.c_str() + 7, nullptr, 16) >> 24) & 1U) != 0;
    return false;
}

// On an idle machine comparer ends within a tenth of a second. The bound
// leaves room for a machine as busy as the test suite's, where each program
// or folder removed from the scratch folder may cost comparer a turn of the
// scheduler; five times more for a comparer and runners built with the
// sanitizers, which start several times slower.
#ifdef SOUS_SANITISEUR
inline constexpr auto BORNE_D_UN_SIGNAL = std::chrono::seconds(10);
#else
inline constexpr auto BORNE_D_UN_SIGNAL = std::chrono::seconds(2);
#endif

// Whether comparer waits in openat(2), on a FIFO without its other end: as
// /proc gives the call it is in, to root; to its own uid, which may not read
// that of a process that is not dumpable, as a process asleep with no thread
// left but its own (its workers are gone by then).
inline bool attendDansOpenat(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string appel = lire(proc + "/syscall");
    if (!appel.empty()) return appel.rfind(std::to_string(SYS_openat) + " ", 0) == 0;
    const std::string etat = lire(proc + "/status");
    return etat.find("\nState:\tS") != std::string::npos &&
           etat.find("\nThreads:\t1\n") != std::string::npos;
}

// A stop signal while comparer writes its reports (here: held on a FIFO
// that nobody reads) or reads a share to merge (a FIFO that nobody writes)
// ends it by that signal, not by a status of its own: no report is left
// half written, and no more is started.
struct FifoBloquee {
    const char* nom;
    std::vector<std::string> (*arguments)(const std::string& fifo,
                                          const std::string& classe);
};

inline void PrintTo(const FifoBloquee& f, std::ostream* os) { *os << f.nom; }

class ClasseSignalDansUneFifo : public testing::TestWithParam<FifoBloquee> {};

// What a class shares: three learners make one mistake (a newline in a
// input without a 9), written three ways; two make another (a 9 in an
// input without a newline); one, last in the class, makes both. Each of
// the findings is tried on every other solution; the exact one fails
// neither.
class ClasseCommunes : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        fs::remove_all(DOSSIER);
        const std::vector<std::pair<std::string, std::string>> fautes = {
            {"a1", "if b'\\n' in entree and b'9' not in entree:\n"},
            {"a2", "if entree.count(b'\\n') > 0 and entree.find(b'9') < 0:\n"},
            {"a3", "if not (b'9' in entree or b'\\n' not in entree):\n"},
            {"b1", "if b'9' in entree and b'\\n' not in entree:\n"},
            {"b2", "if entree.find(b'9') >= 0 and entree.find(b'\\n') < 0:\n"},
            {"c", "if (b'\\n' in entree) != (b'9' in entree):\n"},
        };
        for (const auto& [eleve, si] : fautes) {
            fs::create_directories(DOSSIER + "/" + eleve);
            ecrire(
                DOSSIER + "/" + eleve + "/digitloop.py",
                pythonQuiLance("digitloop", si + "    print('faux')\n    sys.exit(0)\n"));
        }
        fs::create_directories(DOSSIER + "/exacte");
        appel::copierCommeUnEleve(programme("digitloop"), DOSSIER + "/exacte/digitloop");
        appel::copierCommeUnEleve(programme("runexpand"), DOSSIER + "/exacte/runexpand");
        entiere_ = new Issue(noter({}, "entiere"));
    }
    static void TearDownTestSuite() {
        delete entiere_;
        fs::remove_all(ICI);
    }

    static Issue noter(std::vector<std::string> options, const std::string& nom) {
        std::vector<std::string> arguments = {
            "--classe",           DOSSIER,  "--essais",          "30", "--json",
            fichier(nom, "json"), "--html", fichier(nom, "html")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return comparer(arguments);
    }
    static std::string fichier(const std::string& nom, const std::string& format) {
        return ICI + "/communes-" + nom + "." + format;
    }

    static inline const std::string DOSSIER = ICI + "/communes";
    static inline Issue* entiere_ = nullptr;
};

}  // namespace construite
