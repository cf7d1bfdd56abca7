// comparer --classe on a class built here: exact solutions, faulty ones,
// sources that do not compile, missing exercises, and learners whose names
// are markup, a formula and a control byte. The reports are read back with
// the libraries that other tools use, and the page in a real browser.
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
#include "comparer/moteur/essais.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "lanceur/lanceur.hpp"
#include "processus.hpp"
#include "tests/comparer/appel.hpp"

namespace {

using appel::comparer;
using appel::Issue;
using appel::sansLesTemps;

namespace fs = std::filesystem;
using nlohmann::json;

// A folder of this process's own: ctest runs each test in a process.
const std::string ICI = std::string(DOSSIER_CLASSES) + "/" + std::to_string(getpid());
const std::string CLASSE = ICI + "/classe";
const std::string BALISE = "<img src=x onerror=alert(1)>";
// A formula, a control byte and a byte that is not UTF-8.
const std::string FORMULE = "=HYPERLINK(\"x\")\x1b\xff";

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

void ecrire(const std::string& chemin, const std::string& texte,
            bool executable = false) {
    std::ofstream(chemin, std::ios::binary) << texte;
    if (executable) chmod(chemin.c_str(), 0755);
}

// A Python solution that runs our program, which it carries within itself:
// a run sees no file beside its solution, in the sandbox. Given avant, that
// code runs first, with the input read whole in entree, and our program
// then reads what is left of entree.
std::string pythonQuiLance(const std::string& nom, const std::string& avant = "") {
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
        for (const char* format : {"junit", "json", "csv", "html"}) {
            arguments.push_back(std::string("--") + format);
            arguments.push_back(fichier(nom, format));
        }
        arguments.insert(arguments.end(), options.begin(), options.end());
        return comparer(arguments);
    }

    static std::string fichier(const std::string& nom, const std::string& format) {
        return ICI + "/" + nom + "." + format;
    }

    static std::map<std::string, Attendu> attendus_;
    static Issue* entiere_;
};

std::map<std::string, Attendu> Classe::attendus_;
Issue* Classe::entiere_ = nullptr;

// The counts of each learner's suite in a JUnit file.
std::map<std::string, Attendu> comptesJunit(const std::string& chemin) {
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

bool operator==(const Attendu& a, const Attendu& b) {
    return a.echecs == b.echecs && a.erreurs == b.erreurs && a.ignores == b.ignores;
}

void PrintTo(const Attendu& a, std::ostream* os) {
    *os << "{" << a.echecs << " FAUX, " << a.erreurs << " erreurs, " << a.ignores
        << " absents}";
}

// The names as the reports show them: the control byte escaped.
std::map<std::string, Attendu> commeMontres(std::map<std::string, Attendu> attendus,
                                            const std::string& echappe) {
    const auto f = attendus.extract(FORMULE);
    attendus.emplace(echappe, f.mapped());
    return attendus;
}

// Characters of UTF-8 text.
std::size_t largeur(const std::string& texte) {
    return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

// The grid of the class as built, whatever exercises there are: a column
// per exercise as wide as its widest cell, two spaces between columns.
std::string grilleAttendue() {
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

TEST_F(Classe, LaGrilleEtLeStatut) {
    EXPECT_EQ(entiere_->statut, 1) << entiere_->erreur;
    EXPECT_EQ(entiere_->erreur, "");
    const std::string grille =
        entiere_->sortie.substr(0, entiere_->sortie.find("\n\n") + 1);
    EXPECT_EQ(grille, grilleAttendue());
    // Each failure's report follows, the compiler's own lines included.
    EXPECT_NE(entiere_->sortie.find("== fautive : digitloop (digitloop.cpp) : FAUX ==\n"
                                    "comparer : digitloop : le candidat diffère"),
              std::string::npos);
    EXPECT_NE(
        entiere_->sortie.find("== cassee : stepcalc (stepcalc.c) : ne compile pas ==\n"),
        std::string::npos);
    EXPECT_NE(entiere_->sortie.find("stepcalc.c:1:26: error: expected"),
              std::string::npos)
        << entiere_->sortie;
    EXPECT_NE(entiere_->sortie.find("  c++ -O2 -o digitloop "), std::string::npos);
}

TEST_F(Classe, JunitLuParLaBibliothequeXml) {
    EXPECT_EQ(comptesJunit(fichier("entiere", "junit")),
              commeMontres(attendus_, "=HYPERLINK(\"x\")\\x1b\\xff"));
}

TEST_F(Classe, JsonLuAvecLesMemesComptes) {
    const json j = json::parse(lire(fichier("entiere", "json")));
    std::map<std::string, Attendu> comptes;
    for (const json& r : j.at("resultats")) {
        // A name that is not UTF-8 comes as its readable form beside its
        // base64.
        const json& eleve = r.at("eleve");
        Attendu& a = comptes[eleve.is_string() ? eleve.get<std::string>()
                                               : eleve.at("lisible").get<std::string>()];
        for (const auto& [exercice, p] : r.at("exercices").items()) {
            const std::string statut = p.at("statut");
            a.echecs += statut == "FAUX" ? 1 : 0;
            a.erreurs += statut == "ne compile pas" ? 1 : 0;
            a.ignores += statut == "absent" ? 1 : 0;
            if (statut == "FAUX") {
                // What a report needs, down to the replay command, a
                // compiled solution's compilation first.
                const json& d = p.at("difference");
                EXPECT_TRUE(d.at("entree").is_string());
                const std::string rejeu = d.at("rejeu");
                const auto flux = rejeu.find("printf '%b' ");
                EXPECT_TRUE(flux == 0 || (flux != std::string::npos &&
                                          rejeu.rfind("c++ -O2 -o ", 0) == 0 &&
                                          rejeu.substr(flux - 4, 4) == " && "))
                    << rejeu;
                EXPECT_EQ(d.at("graine"), comparer::GRAINE_PAR_DEFAUT);
            }
        }
    }
    EXPECT_EQ(comptes, commeMontres(attendus_, "=HYPERLINK(\"x\")\\x1b\\xff"));
    EXPECT_EQ(j.at("eleves").size(), attendus_.size());
}

// The replay commands of a report's text, in their order.
std::vector<std::string> rejeux(const std::string& texte) {
    std::vector<std::string> lignes;
    const std::regex rejeu("pour rejouer :\n  ([^\n]*)\n");
    for (auto m = std::sregex_iterator(texte.begin(), texte.end(), rejeu);
         m != std::sregex_iterator(); ++m)
        lignes.push_back((*m)[1]);
    return lignes;
}

// The replays of the JUnit file: its failures' texts, as an XML reader
// gives them.
std::vector<std::string> rejeuxJunit(const std::string& chemin) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(chemin.c_str()));
    std::string textes;
    for (const pugi::xpath_node n : doc.select_nodes("//failure"))
        textes += n.node().child_value();
    return rejeux(textes);
}

// The replay lines of the page, the bytes of the text report's: what a
// teacher copies from either feeds the same input to the same command.
TEST_F(Classe, LesRejeuxDeJunitSontCeuxDuRapport) {
    const std::vector<std::string> attendus = rejeux(entiere_->sortie);
    ASSERT_FALSE(attendus.empty()) << entiere_->sortie;
    EXPECT_TRUE(std::any_of(attendus.begin(), attendus.end(), [](const std::string& l) {
        return l.find('\\') != std::string::npos;
    })) << "no replay here holds a backslash";
    EXPECT_EQ(rejeuxJunit(fichier("entiere", "junit")), attendus);
}

// A small RFC 4180 reader: quoted fields, doubled quotes, CRLF rows.
std::vector<std::vector<std::string>> lireCsv(const std::string& texte) {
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

TEST_F(Classe, CsvLuAvecLesMemesComptesEtSansFormule) {
    // The byte order mark first, for a spreadsheet to read UTF-8.
    const std::string texte = lire(fichier("entiere", "csv"));
    ASSERT_TRUE(texte.starts_with("\xef\xbb\xbf")) << texte.substr(0, 20);
    const auto lignes = lireCsv(texte.substr(3));
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0][0], "eleve");
    std::map<std::string, Attendu> comptes;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        ASSERT_EQ(lignes[i].size(), lignes[0].size()) << i;
        Attendu& a = comptes[lignes[i][0]];
        a.echecs += lignes[i][2] == "FAUX" ? 1 : 0;
        a.erreurs += lignes[i][2] == "ne compile pas" ? 1 : 0;
        a.ignores += lignes[i][2] == "absent" ? 1 : 0;
    }
    // The formula is text: an apostrophe before it.
    EXPECT_EQ(comptes, commeMontres(attendus_, "'=HYPERLINK(\"x\")\\x1b\\xff"));
}

// Where the browser is, if it is installed.
std::string chromium() {
    for (const char* nom : {"chromium", "chromium-browser"}) {
        for (const char* dossier : {"/usr/bin/", "/usr/local/bin/", "/snap/bin/"}) {
            std::string chemin = std::string(dossier) + nom;
            if (access(chemin.c_str(), X_OK) == 0) return chemin;
        }
    }
    return "";
}

std::size_t occurrences(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    for (auto ou = texte.find(motif); ou != std::string::npos;
         ou = texte.find(motif, ou + 1))
        ++n;
    return n;
}

TEST_F(Classe, LaPageDansUnVraiNavigateur) {
    const std::string navigateur = chromium();
    if (navigateur.empty())
        GTEST_SKIP() << "chromium n'est pas installé : page non vérifiée";
    const std::string profil = ICI + "/profil";
    lanceur::Demande d;
    d.commande = {navigateur,      "--headless",
                  "--disable-gpu", "--user-data-dir=" + profil,
                  "--dump-dom",    "file://" + fichier("entiere", "html")};
    if (geteuid() == 0) d.commande.insert(d.commande.begin() + 1, "--no-sandbox");
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    ASSERT_EQ(r.statut, 0) << "chromium ne démarre pas : " << r.erreur;
    const std::string& dom = r.sortie;
    // One row per learner, and the report of every pair but the absent
    // ones, whose cell says it all.
    EXPECT_EQ(occurrences(dom, "<tr class=\"eleve\">"), attendus_.size()) << dom;
    long absents = 0;
    for (const auto& [nom, a] : attendus_) absents += a.ignores;
    EXPECT_EQ(occurrences(dom, "<section class=\"paire\""),
              attendus_.size() * comparer::modeles().size() -
                  static_cast<std::size_t>(absents));
    // What each learner passed, and a line of what each exercise was passed
    // by: the exact learner all 7, the partial one 6 of its 6.
    EXPECT_NE(
        dom.find("<td class=\"total\">" + std::to_string(comparer::modeles().size()) +
                 "/" + std::to_string(comparer::modeles().size()) + "</td></tr>"),
        std::string::npos)
        << dom;
    EXPECT_NE(dom.find("<tr class=\"total\"><th scope=\"row\">réussis</th>"),
              std::string::npos);
    // The markup name is text in the rendered DOM: no element made of it.
    EXPECT_NE(dom.find("<th scope=\"row\">&lt;img src=x onerror=alert(1)&gt;</th>"),
              std::string::npos);
    EXPECT_EQ(dom.find("<img"), std::string::npos);
    // Each failing cell leads to its report.
    EXPECT_NE(dom.find("<td class=\"faux\"><a href=\"#paire-"), std::string::npos);
    // Its replay lines, as the page's text gives them, are the text report's.
    std::string texte = dom;
    for (const auto& [entite, caractere] :
         std::vector<std::pair<std::string, std::string>>{{"&lt;", "<"},
                                                          {"&gt;", ">"},
                                                          {"&quot;", "\""},
                                                          {"&#39;", "'"},
                                                          {"&amp;", "&"}})
        for (auto ou = texte.find(entite); ou != std::string::npos;
             ou = texte.find(entite, ou + caractere.size()))
            texte.replace(ou, entite.size(), caractere);
    EXPECT_EQ(rejeux(texte), rejeux(entiere_->sortie));
}

// The JSON's rang counts the runs made before the finding; the CSV gives
// each finding's replay, as the JSON does; JUnit's time is each pair's
// elapsed time, the JSON's duree.
TEST_F(Classe, LeRangLeRejeuEtLaDureeDeChaquePaire) {
    const json j = json::parse(lire(fichier("entiere", "json")));
    const auto csv = lireCsv(lire(fichier("entiere", "csv")).substr(3));
    ASSERT_FALSE(csv.empty());
    const auto colonne = static_cast<std::size_t>(
        std::find(csv[0].begin(), csv[0].end(), "rejeu") - csv[0].begin());
    ASSERT_LT(colonne, csv[0].size());
    std::map<std::pair<std::string, std::string>, std::string> rejeux;
    for (std::size_t i = 1; i < csv.size(); ++i)
        rejeux[{csv[i][0], csv[i][1]}] = csv[i][colonne];
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_file(fichier("entiere", "junit").c_str()));
    std::map<std::pair<std::string, std::string>, std::string> temps;
    for (const pugi::xml_node suite : junit.child("testsuites").children("testsuite"))
        for (const pugi::xml_node cas : suite.children("testcase"))
            temps[{cas.attribute("classname").value(), cas.attribute("name").value()}] =
                cas.attribute("time").value();
    long findings = 0;
    for (const json& r : j.at("resultats")) {
        if (!r.at("eleve").is_string()) continue;
        const std::string eleve = r.at("eleve").get<std::string>();
        if (eleve.starts_with("=")) continue;  // a formula, made text in the CSV
        for (const auto& [exercice, p] : r.at("exercices").items()) {
            const std::pair<std::string, std::string> paire(eleve, exercice);
            EXPECT_EQ(temps[paire], comparer::enSecondes(p.at("duree").get<double>()))
                << eleve << " " << exercice;
            const json& d = p.at("difference");
            if (d.is_null()) continue;
            ++findings;
            EXPECT_EQ(d.at("rang").get<long>(),
                      p.at("cas_fixes").get<long>() + p.at("essais").get<long>());
            EXPECT_EQ(rejeux[paire], comparer::lisible(d.at("rejeu").get<std::string>()));
        }
    }
    EXPECT_GE(findings, 3);
}

TEST_F(Classe, LeMemeResultatPourToutNombreDeTravaux) {
    const Issue seul = noter({"--travaux", "1"}, "seul");
    EXPECT_EQ(seul.statut, 1);
    EXPECT_EQ(seul.sortie, entiere_->sortie);
    EXPECT_EQ(sansLesTemps(json::parse(lire(fichier("seul", "json")))),
              sansLesTemps(json::parse(lire(fichier("entiere", "json")))));
}

// The same seed gives the same reports whatever the load: three gradings
// at once, each loading the machine for the others, write the grid, the
// failures' reports and the JSON of the fixture's grading, times aside.
TEST_F(Classe, LesMemesRapportsSousCharge) {
    std::vector<pid_t> charges;
    for (int k = 0; k < 3; ++k) {
        const std::string nom = "charge" + std::to_string(k);
        const int sortie = open((ICI + "/" + nom + ".sortie").c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(sortie, 0);
        std::vector<std::string> mots = {
            programme("comparer"), "--classe", CLASSE, "--essais", "10", "--json",
            fichier(nom, "json")};
#ifdef SOUS_SANITISEUR
        // As the fixture's grading: sanitized programs start under no
        // address-space limit.
        mots.insert(mots.end(), {"--memoire", "0"});
#endif
        charges.push_back(lanceur::demarrer(mots, -1, sortie, -1));
        close(sortie);
        ASSERT_GT(charges.back(), 0);
    }
    for (const pid_t pid : charges) waitpid(pid, nullptr, 0);
    for (int k = 0; k < 3; ++k) {
        const std::string nom = "charge" + std::to_string(k);
        EXPECT_EQ(lire(ICI + "/" + nom + ".sortie"), entiere_->sortie) << nom;
        EXPECT_EQ(sansLesTemps(json::parse(lire(fichier(nom, "json")))),
                  sansLesTemps(json::parse(lire(fichier("entiere", "json")))))
            << nom;
    }
}

TEST_F(Classe, DeuxPartsFusionneesFontLaClasse) {
    for (const char* part : {"1/2", "2/2"}) {
        const Issue r = noter({"--tranche", part}, std::string("part") + part[0]);
        EXPECT_EQ(r.statut, 1) << r.erreur;
    }
    const std::string fusion = fichier("fusion", "junit");
    const Issue r = comparer({"--fusionner", fichier("part1", "json"),
                              fichier("part2", "json"), "--classe", CLASSE, "--junit",
                              fusion, "--json", fichier("fusion", "json")});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_EQ(r.sortie, entiere_->sortie);
    EXPECT_EQ(comptesJunit(fusion), comptesJunit(fichier("entiere", "junit")));
    EXPECT_EQ(sansLesTemps(json::parse(lire(fichier("fusion", "json")))),
              sansLesTemps(json::parse(lire(fichier("entiere", "json")))));
}

struct Refus {
    const char* nom;
    std::vector<std::string> parts;  // from the shares made by the suite
    std::string message;
};

// A copy of share 1/2 changed by retoucher, under that name, as a teacher
// or a script could have left it.
void retoucher(const std::string& part, const std::string& nom,
               const std::function<void(json&)>& retouche) {
    json j = json::parse(lire(part));
    retouche(j);
    ecrire(nom, j.dump(1));
}

TEST_F(Classe, UneFusionRefuseCeQuiNeFaitPasUneClasse) {
    for (const char* part : {"1/2", "2/2"})
        noter({"--tranche", part}, std::string("part") + part[0]);
    noter({"--tranche", "1/2", "--graine", "7"}, "autre");
    noter({"--tranche", "2/2", "--delai", "500"}, "lente");
    const std::string part1 = fichier("part1", "json");
    const json part2 = json::parse(lire(fichier("part2", "json")));
    const std::vector<std::pair<std::string, std::function<void(json&)>>> retouches = {
        {"trois-sur-deux",
         [](json& j) {
             j["tranche"] = {3, 2};
         }},
        {"un-sur-zero",
         [](json& j) {
             j["tranche"] = {1, 0};
         }},
        {"resultats-de-l-autre",
         [&](json& j) { j["resultats"] = part2.at("resultats"); }},
        {"un-intrus",
         [](json& j) {
             json intrus = j["resultats"][0];
             intrus["eleve"] = "intrus";
             j["resultats"].push_back(intrus);
         }},
        {"huitieme-exercice",
         [](json& j) {
             json& exercices = j["resultats"][0]["exercices"];
             exercices["sudoku"] = exercices.begin().value();
         }},
        {"cas-sans-fin",
         [](json& j) {
             j["resultats"][0]["exercices"]["digitloop"]["cas_fixes"] = 1e300;
         }},
        {"sans-decoupage", [](json& j) { j.erase("decoupage"); }},
        {"autre-decoupage", [](json& j) { j["decoupage"]["regle"] = "au hasard"; }},
        // The share's last pair gone from its results and its range: each
        // share is whole, and a pair is missing between them.
        {"une-paire-de-moins",
         [](json& j) {
             json& exercices = j["resultats"].back()["exercices"];
             for (auto e = j["exercices"].rbegin(); e != j["exercices"].rend(); ++e) {
                 if (exercices.erase(e->get<std::string>()) == 1) break;
             }
             if (exercices.empty()) j["resultats"].erase(j["resultats"].size() - 1);
             j["decoupage"]["paires"][1] = j["decoupage"]["paires"][1].get<long>() - 1;
         }},
        {"six-exercices",
         [](json& j) {
             const std::string dernier = j["exercices"].back();
             j["exercices"].erase(j["exercices"].size() - 1);
             for (json& r : j["resultats"]) r["exercices"].erase(dernier);
         }},
    };
    for (const auto& [nom, retouche] : retouches)
        retoucher(part1, ICI + "/" + nom + ".json", retouche);
    // Nested 100 deep, where a share nests six: never read whole.
    ecrire(ICI + "/profonde.json", std::string(100, '[') + std::string(100, ']'));
    const std::vector<Refus> refus = {
        {"manquante", {"part1"}, "comparer: part 2/2 manquante\n"},
        {"en double", {"part1", "part2", "part1"}, "en double"},
        {"autre graine", {"part2", "autre"}, "n'ont pas la même graine"},
        {"pas du JSON", {"part1.csv"}, "illisible"},
        {"autres limites",
         {"part1", "lente"},
         "n'ont pas les mêmes limites ou le même mode"},
        {"K au-delà de N", {"trois-sur-deux.json", "part2"}, "part 3/2 impossible\n"},
        {"N nul", {"un-sur-zero.json"}, "part 1/0 impossible\n"},
        {"les résultats d'une autre part",
         {"resultats-de-l-autre.json", "part2"},
         "des résultats qui ne sont pas ceux de sa part 1/2\n"},
        {"un élève hors de la liste",
         {"un-intrus.json", "part2"},
         "des résultats qui ne sont pas ceux de sa part 1/2\n"},
        {"un huitième exercice",
         {"huitieme-exercice.json", "part2"},
         "exercice inconnu « sudoku »\n"},
        {"un nombre hors des bornes",
         {"cas-sans-fin.json", "part2"},
         "champ « cas_fixes » invalide\n"},
        {"un exercice de moins",
         {"six-exercices.json", "part2"},
         "d'autres exercices que ceux de comparer\n"},
        {"des parts d'un comparer qui les coupait par leur nombre de paires",
         {"sans-decoupage.json", "part2"},
         "part découpée selon une autre règle que celle de ce comparer (« autant de "
         "paires par part » au lieu de « travail estimé"},
        {"une autre règle",
         {"autre-decoupage.json", "part2"},
         "(« au hasard » au lieu de"},
        {"une paire entre deux parts",
         {"une-paire-de-moins.json", "part2"},
         "de « " + fichier("part2", "json") + " » commence à la paire "},
        {"imbriquée trop profond",
         {"profonde.json"},
         "plus de 64 niveaux imbriqués, ce n'est pas une part\n"},
        {"sans fin", {"/dev/zero"}, "plus de 256 Mio, ce n'est pas une part\n"},
    };
    for (const Refus& f : refus) {
        std::vector<std::string> arguments = {"--fusionner"};
        for (const std::string& p : f.parts)
            arguments.push_back(p[0] == '/'                        ? p
                                : p.find('.') == std::string::npos ? fichier(p, "json")
                                                                   : ICI + "/" + p);
        const Issue r = comparer(arguments);
        EXPECT_EQ(r.statut, 2) << f.nom;
        EXPECT_EQ(r.sortie, "") << f.nom;
        EXPECT_TRUE(commun::estUnRapport(r.erreur, comparer::NOM)) << f.nom;
        EXPECT_NE(r.erreur.find(f.message), std::string::npos)
            << f.nom << ": " << r.erreur;
    }
}

// A report that cannot be written is the system failing the run: status 3
// and a line for it; every other report asked for is written all the same,
// and the grid too.
TEST_F(Classe, UnRapportQuOnNePeutEcrire) {
    const std::string csv = ICI + "/malgre-tout.csv";
    fs::remove(csv);
    const Issue r = comparer(
        {"--classe", CLASSE, "--essais", "0", "--junit", "/dev/full", "--csv", csv});
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(r.erreur,
              "comparer: échec du système : écriture de « /dev/full » : No space left on "
              "device\n");
    EXPECT_EQ(r.sortie.rfind("élève ", 0), 0u) << r.sortie;
    EXPECT_EQ(lireCsv(lire(csv)).size(),
              1 + comparer::modeles().size() * attendus_.size());
}

// A folder made at a report's path during the run (by a learner, in a
// folder that every uid may write): the report is kept beside it, under a
// name that nothing had, which the line gives, and the grid is on stdout.
// Under root, the learner's folder is gone with its run, and the report is
// where it was asked for.
TEST(ClasseRapports, UnDossierALaPlaceDuRapportNeLePerdPas) {
    const std::string ouvert =
        (fs::temp_directory_path() / ("rapport-dossier-" + std::to_string(getpid())))
            .string();
    fs::remove_all(ouvert);
    fs::create_directories(ouvert);
    chmod(ouvert.c_str(), 0777);
    const std::string page = ouvert + "/classe.html";
    const std::string classe = ICI + "/dossier-au-rapport";
    fs::create_directories(classe + "/e");
    ecrire(
        classe + "/e/digitloop.py",
        "import os\nos.makedirs(" + json(page + "/pris").dump() + ", exist_ok=True)\n");
    const Issue r = comparer(
        {"--classe", classe, "--sans-isolement", "--essais", "0", "--html", page});
    EXPECT_EQ(r.sortie.rfind("élève ", 0), 0U) << r.sortie;
    if (geteuid() == 0) {
        EXPECT_EQ(r.statut, 1) << r.erreur;
        EXPECT_NE(lire(page).find("<!DOCTYPE html>"), std::string::npos);
    } else {
        EXPECT_EQ(r.statut, 3);
        EXPECT_EQ(r.erreur, "comparer: échec du système : écriture de « " + page +
                                " » : Is a directory ; rapport écrit à côté : « " + page +
                                ".1 »\n");
        EXPECT_NE(lire(page + ".1").find("<!DOCTYPE html>"), std::string::npos);
    }
    fs::remove_all(ouvert);
    fs::remove_all(ICI);
}

// The same, the folder made by another account: each report lost there is
// kept beside it, the first free name taken, nothing overwritten.
TEST(ClasseRapports, UnRapportACoteNEcraseRien) {
    const fs::path dossier = fs::path(ICI) / "a-cote";
    fs::remove_all(dossier);
    fs::create_directories(dossier / "r.json");
    std::vector<std::string> ailleurs(2);
    for (std::string& a : ailleurs)
        EXPECT_EQ(comparer::ecrireFichier((dossier / "r.json").string(), "{}", {}, a),
                  EISDIR);
    EXPECT_EQ(ailleurs, (std::vector<std::string>{(dossier / "r.json.1").string(),
                                                  (dossier / "r.json.2").string()}));
    EXPECT_EQ(lire((dossier / "r.json.2").string()), "{}");
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(dossier))
        restes.push_back(e.path().filename().string());
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{"r.json", "r.json.1", "r.json.2"}));
    fs::remove_all(ICI);
}

// A report on a full disk (a tmpfs of 1 MiB, 4 KiB of it left, in a mount
// namespace of the row's own: root only) is not written, and the old one
// stays whole: status 3 and one line, the old report read back after.
TEST_F(Classe, UnDisquePleinLaisseLAncienRapportEntier) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    const std::string disque = ICI + "/disque-plein";
    fs::create_directories(disque);
    // Asked for by its path, then through a link of the caller's, which is
    // not written through: its target is replaced as the report would be.
    for (const std::string& demande : {disque + "/r.json", disque + "/lien.json"}) {
        const std::string script =
            "mount -t tmpfs -o size=1m none \"$0\" && printf ancien > \"$0/r.json\" && "
            "ln -s r.json \"$0/lien.json\" && head -c 1044480 /dev/zero > \"$0/plein\"; "
            "\"$@\" > /dev/null; s=$?; cat \"$0/r.json\"; exit $s";
        const lanceur::Resultat r =
            dansUnMontagePrive(script, {disque, programme("comparer"), "--classe", CLASSE,
                                        "--essais", "0", "--json", demande});
        EXPECT_EQ(r.statut, 3) << r.erreur;
        EXPECT_EQ(r.erreur, "comparer: échec du système : écriture de « " + demande +
                                " » : No space left on device\n");
        EXPECT_EQ(r.sortie, "ancien") << demande;
    }
}

// A stdout that fails (a full disk) ends the run with status 3, and the
// reports asked for are written before it, whatever the grid's size: a
// class whose grid fills stdout's buffer (64 KiB) many times.
// A solution that floods its output: its report is the one-candidate
// report, but the JSON (and comparer's memory, and its runner's) keeps of
// the 64 MiB that it was allowed the model's length and 64 KiB more.
TEST(ClasseRapports, UneSolutionQuiInondeNeGardeQueLeDebut) {
    fs::remove_all(ICI);
    fs::create_directories(ICI + "/inonde/x");
    fs::copy_file(std::string(DOSSIER_CANDIDATS) + "/bavard",
                  ICI + "/inonde/x/digitloop");
    const Issue r = comparer(
        {"--classe", ICI + "/inonde", "--essais", "0", "--json", ICI + "/r.json"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("candidat : arrêté après plus de 64 Mio écrits"),
              std::string::npos)
        << r.sortie.substr(0, 3000);
    const json d = json::parse(lire(ICI + "/r.json"))
                       .at("resultats")[0]
                       .at("exercices")
                       .at("digitloop")
                       .at("difference");
    const std::size_t garde =
        d.at("modele").at("sortie").get<std::string>().size() + 65536;
    EXPECT_EQ(d.at("candidat").at("sortie").get<std::string>(), std::string(garde, 'x'));
    EXPECT_EQ(d.at("candidat").at("fin"), "plafond");
    fs::remove_all(ICI);
}

TEST(ClasseRapports, UneSortieStandardQuiEchoueNePerdPasLesRapports) {
    const std::string ici = ICI + "/sortie-pleine";
    const std::string classe = ici + "/classe";
    constexpr int ELEVES = 1200;
    for (int n = 0; n < ELEVES; ++n) {
        const std::string eleve = classe + "/eleve-" + std::to_string(n);
        fs::create_directories(eleve);
        fs::create_symlink(programme("digitloop"), eleve + "/digitloop");
    }
    const std::string enJson = ici + "/classe.json";
    const std::string csv = ici + "/classe.csv";
    lanceur::Demande d;
    d.commande = {programme("comparer"),
                  "--classe",
                  classe,
                  "--essais",
                  "0",
                  "--json",
                  enJson,
                  "--csv",
                  csv};
    d.fdSortie = open("/dev/full", O_WRONLY | O_CLOEXEC);
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    close(d.fdSortie);
    EXPECT_EQ(r.statut, 3) << r.erreur;
    EXPECT_EQ(r.erreur, "comparer: erreur d'écriture : No space left on device\n");
    EXPECT_EQ(json::parse(lire(enJson)).at("resultats").size(), std::size_t{ELEVES});
    EXPECT_EQ(lireCsv(lire(csv)).size(), 1 + comparer::modeles().size() * ELEVES);
    fs::remove_all(ici);
}

// A source behind a link is compiled where it really is, also under /tmp,
// which the sandbox replaces with a fresh one.
// A source behind a link inside the learner's folder is compiled and
// graded. A link that leads out of it (to a file of the teacher's, a
// classmate's, the model's) is not followed: its learner's pairs say so.
TEST(ClasseLien, UnLienQuiSortDuDossierNEstPasSuivi) {
    const std::string source =
        "#include <cstdio>\n"
        "int main() { int n; if (std::scanf(\"%d\", &n) != 1) return 2;\n"
        "  std::printf(\"Nombre: %d Convergence: 495 \\n\", n); }\n";
    const std::string classe = ICI + "/liee";
    fs::create_directories(classe + "/dedans/sources");
    ecrire(classe + "/dedans/sources/digitloop.cpp", source);
    fs::create_symlink("sources/digitloop.cpp", classe + "/dedans/digitloop.cpp");
    const std::string dehors = ICI + "/dehors";
    fs::create_directories(dehors);
    ecrire(dehors + "/digitloop.cpp", source);
    fs::create_directories(classe + "/sortant");
    fs::create_symlink(dehors + "/digitloop.cpp", classe + "/sortant/digitloop.cpp");
    fs::create_symlink(programme("phonecode"), classe + "/sortant/phonecode");
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("== dedans : digitloop (digitloop.cpp) : FAUX =="),
              std::string::npos)
        << r.sortie;
    for (const char* exercice : {"digitloop", "phonecode"}) {
        const std::string solution =
            std::string(exercice) + (std::string(exercice) == "digitloop" ? ".cpp" : "");
        EXPECT_NE(
            r.sortie.find("== sortant : " + std::string(exercice) + " (" + solution +
                          ") : lien externe ==\n  « digitloop.cpp -> " + dehors +
                          "/digitloop.cpp » : ce lien mène hors du dossier de "
                          "l'élève, il n'est pas suivi\n"),
            std::string::npos)
            << r.sortie;
    }
    fs::remove_all(ICI);
}

// A learner who hands in the model's own program, byte for byte, has done
// none of the work: the pair says so, the grid counts it apart, and the
// reports for other tools give it as a failure.
TEST(ClasseCopie, LeProgrammeDuModeleEstDitTel) {
    const std::string classe = ICI + "/copie";
    fs::create_directories(classe + "/c");
    fs::copy_file(programme("digitloop"), classe + "/c/digitloop");
    appel::copierCommeUnEleve(programme("phonecode"), classe + "/c/phonecode");
    const Issue r = comparer({"--classe", classe, "--essais", "0", "--junit",
                              ICI + "/copie.xml", "--json", ICI + "/copie.json"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_TRUE(
        std::regex_search(r.sortie, std::regex("1 ok, [0-9]+ absent, 1 copie du modèle")))
        << r.sortie;
    EXPECT_NE(r.sortie.find("== c : digitloop (digitloop) : copie du modèle ==\n"
                            "  « digitloop » est le programme modèle de digitloop, octet "
                            "pour octet\n"),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(comptesJunit(ICI + "/copie.xml").at("c").echecs, 1);
    EXPECT_EQ(json::parse(lire(ICI + "/copie.json"))
                  .at("resultats")[0]
                  .at("exercices")
                  .at("digitloop")
                  .at("statut"),
              "copie du modèle");
    fs::remove_all(ICI);
}

// What comparer's uid cannot read (a folder or a file closed to it, a
// program that may be run but not read) is no learner's mistake, nor an
// absence: each such pair is « illisible », naming what, an error in JUnit,
// and no input is found on it. Only an ordinary user meets this: root reads
// every file.
TEST(ClasseIllisible, CeQueComparerNePeutLireEstDitTel) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string classe = ICI + "/illisible";
    for (const char* eleve : {"ferme", "py", "c", "prog", "juste"})
        fs::create_directories(classe + "/" + eleve);
    ecrire(classe + "/ferme/digitloop.py", "print(1)\n");
    ecrire(classe + "/py/digitloop.py", "print(1)\n");
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    appel::copierCommeUnEleve(programme("digitloop"), classe + "/prog/digitloop");
    appel::copierCommeUnEleve(programme("digitloop"), classe + "/juste/digitloop");
    for (const char* ferme : {"/ferme", "/py/digitloop.py", "/c/digitloop.c"})
        fs::permissions(classe + ferme, fs::perms::none);
    fs::permissions(classe + "/prog/digitloop", fs::perms::owner_exec |
                                                    fs::perms::group_exec |
                                                    fs::perms::others_exec);
    const Issue r = comparer({"--classe", classe, "--essais", "20", "--sans-isolement",
                              "--junit", ICI + "/illisible.xml"});
    fs::permissions(classe + "/ferme", fs::perms::owner_all);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(
        r.sortie.find("comparer : 5 élèves, 35 paires : 1 ok, 24 absent, 10 illisible "),
        std::string::npos)
        << r.sortie;
    for (const char* attendu :
         {"== ferme : squarecheck : illisible ==\n"
          "  « ferme/ » : comparer ne peut pas lire ce dossier (Permission denied)\n",
          "== py : digitloop (digitloop.py) : illisible ==\n"
          "  « digitloop.py » : comparer ne peut pas lire ce fichier (Permission "
          "denied)\n",
          "== c : digitloop (digitloop.c) : illisible ==\n"
          "  « digitloop.c » : comparer ne peut pas lire ce fichier (Permission "
          "denied)\n",
          "== prog : digitloop (digitloop) : illisible ==\n"
          "  « digitloop » : comparer ne peut pas lire ce fichier (Permission denied)\n"})
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu << r.sortie;
    EXPECT_EQ(r.sortie.find("entrées trouvées"), std::string::npos) << r.sortie;
    EXPECT_EQ(comptesJunit(ICI + "/illisible.xml").at("c").erreurs, 1);
    fs::remove_all(ICI);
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
std::string nomDuMode(const testing::TestParamInfo<const char*>& cas) {
    return std::string(cas.param) == "--isolement" ? "BacASable" : "SansIsolement";
}

class ClasseFermee : public testing::TestWithParam<const char*> {};

TEST_P(ClasseFermee, ChaqueSolutionEstAtteinte) {
    const std::string ferme = ICI + "/fermee-" + std::string(GetParam()).substr(2);
    const std::string eleve = ferme + "/classe/l/";
    fs::create_directories(eleve);
    appel::copierCommeUnEleve(programme("phonecode"), eleve + "phonecode");
    ecrire(eleve + "runexpand.py", pythonQuiLance("runexpand"));
    ecrire(eleve + "digitloop.c",
           "#include <stdio.h>\n"
           "int main(void) { int n; if (scanf(\"%d\", &n) != 1) return 2;\n"
           "  printf(\"Nombre: %d Convergence: 495 \\n\", n); return 0; }\n");
    ecrire(eleve + "stepcalc.c", "int main(void) { return 0 }\n");
    fs::create_directories(ferme + "/classe/v");
    ecrire(ferme + "/classe/v/digitloop.c", "#include \"../l/digitloop.c\"\n");
    chmod(ferme.c_str(), 0700);
    const Issue r =
        comparer({"--classe", ferme + "/classe", GetParam(), "--essais", "10"});
    if (r.erreur.find("bac à sable impossible") != std::string::npos) {
        fs::remove_all(ICI);
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    const auto debut = r.sortie.find("\nl ") + 1;
    const std::string ligne = r.sortie.substr(debut, r.sortie.find('\n', debut) - debut);
    const std::map<std::string, std::string> rendus = {{"runexpand", "ok"},
                                                       {"stepcalc", "ne compile pas"},
                                                       {"digitloop", "FAUX"},
                                                       {"phonecode", "ok"}};
    std::string attendue = "l";
    for (const comparer::Modele& m : comparer::modeles()) {
        const auto rendu = rendus.find(std::string(m.nom));
        attendue += " " + (rendu == rendus.end() ? "absent" : rendu->second);
    }
    attendue += " 2/4";  // the two ok of the four handed in
    EXPECT_EQ(std::regex_replace(ligne, std::regex(" +"), " "), attendue)
        << r.sortie << r.erreur;
    EXPECT_NE(r.sortie.find("\n  " + eleve + "stepcalc.c:1:"), std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("== v : digitloop (digitloop.c) : ne compile pas =="),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(r.sortie.find("/proc/self/fd/"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.statut, 1) << r.erreur;
    struct stat s {};
    ASSERT_EQ(stat(ferme.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0700u);
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseFermee,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// A learner who puts a link at a report's path, in a folder that anyone may
// write (as a working folder may be), does not make comparer write through
// it: the link is replaced by the report, and the file it pointed to stays
// as it was. A link that the teacher made before the run is written through.
TEST(ClasseRapports, UnLienPoseParUnEleveEstRemplaceCeluiDuProfSuivi) {
    // In /tmp, which the candidates' uid reaches whatever the folders above
    // the build.
    const std::string ouvert =
        (fs::temp_directory_path() / ("rapports-" + std::to_string(getpid()))).string();
    fs::remove_all(ouvert);
    fs::create_directories(ouvert);
    chmod(ouvert.c_str(), 0777);
    fs::create_directories(ICI);
    const std::string victime = ICI + "/victime";
    ecrire(victime, "intact\n");
    const std::string pose = ouvert + "/classe.json";
    const std::string vraie = ouvert + "/vraie.xml";
    const std::string lien = ouvert + "/lien.xml";
    fs::create_symlink(vraie, lien);
    const auto ici = [](const std::string& chemin) { return json(chemin).dump(); };
    const std::string classe = ICI + "/poseur";
    fs::create_directories(classe + "/e");
    // Its runs go side by side: the first to get there plants the link.
    ecrire(classe + "/e/digitloop.py",
           "import os\n"
           "try:\n"
           "    os.symlink(" +
               json(victime).dump() + ", " + ici(pose) +
               ")\n"
               "except FileExistsError:\n"
               "    pass\n"
               "print('fait')\n");
    const Issue r = comparer({"--classe", classe, "--sans-isolement", "--essais", "0",
                              "--json", pose, "--junit", lien});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("\"fait\\n\""), std::string::npos)
        << "the candidate did not run: " << r.sortie;
    EXPECT_EQ(lire(victime), "intact\n");
    EXPECT_FALSE(fs::is_symlink(pose));
    EXPECT_EQ(json::parse(lire(pose)).at("format"), "comparer-classe 2");
    EXPECT_EQ(fs::status(pose).permissions(), static_cast<fs::perms>(0644));
    EXPECT_TRUE(fs::is_symlink(lien));
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(vraie.c_str()));
    EXPECT_STREQ(doc.first_child().name(), "testsuites");
    fs::remove_all(ouvert);
    fs::remove_all(ICI);
}

// A learner who plants a Python user site (a usercustomize, in its HOME and
// in a /tmp/.local open to all) changes no later run, its own or another
// learner's: each run has a HOME and TMPDIR of its own, and Python ignores
// the user site. One worker, so that every run follows the planting on the
// same runner, in both modes.
class ClassePlantee : public testing::TestWithParam<const char*> {};

TEST_P(ClassePlantee, UnSiteDUtilisateurNeChangeAucunAutreEssai) {
    const std::string classe = ICI + "/plantee-" + std::string(GetParam()).substr(2);
    const std::string planter =
        "import site\n"
        "for haut in (os.environ['HOME'], os.environ['TMPDIR'], '/tmp'):\n"
        "    d = haut\n"
        "    for partie in ('.local', 'lib', 'python%d.%d' % sys.version_info[:2],\n"
        "                   'site-packages'):\n"
        "        d = os.path.join(d, partie)\n"
        "        os.makedirs(d, exist_ok=True)\n"
        "        try: os.chmod(d, 0o777)\n"
        "        except OSError: pass\n"
        "    try:\n"
        "        with open(os.path.join(d, 'usercustomize.py'), 'w') as f:\n"
        "            f.write('import os\\nos.write(1, \"plantée\\\\n\".encode())\\n')\n"
        "        os.chmod(os.path.join(d, 'usercustomize.py'), 0o666)\n"
        "    except OSError: pass\n";
    fs::create_directories(classe + "/a");
    fs::create_directories(classe + "/b");
    ecrire(classe + "/a/digitloop.py", pythonQuiLance("digitloop", planter));
    ecrire(classe + "/b/digitloop.py", pythonQuiLance("digitloop"));
    // As another comparer's learner may have left it, open to all (outside
    // the sandbox alone: a sandbox's /tmp is its own).
    const bool local =
        std::string(GetParam()) == "--sans-isolement" && !fs::exists("/tmp/.local");
    if (local) {
        fs::create_directories("/tmp/.local");
        chmod("/tmp/.local", 0777);
    }
    const Issue r =
        comparer({"--classe", classe, GetParam(), "--essais", "5", "--travaux", "1"});
    // What the runs left there may still be going (another runner's emptying).
    std::error_code ignoree;
    for (int essai = 0; local && essai < 10 && fs::exists("/tmp/.local", ignoree);
         ++essai)
        fs::remove_all("/tmp/.local", ignoree);
    if (r.erreur.find("bac à sable impossible") != std::string::npos) {
        fs::remove_all(ICI);
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreur;
    EXPECT_EQ(r.sortie.find("plantée"), std::string::npos) << r.sortie;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassePlantee,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// Whatever comparer makes for a class (its scratch folder, each pair's
// folder, the compiled programs) is open to comparer alone, from the first
// compilation to the end of the runs: no other account of the machine may
// put its own program in a learner's place. Watched for as it runs, in both
// modes.
class ClasseBrouillon : public testing::TestWithParam<const char*> {};

TEST_P(ClasseBrouillon, PersonneDAutreNePeutYEcrire) {
    const std::string classe = ICI + "/brouillon-" + std::string(GetParam()).substr(2);
    const std::string tmp = classe + "-tmp";
    fs::create_directories(classe + "/c");
    fs::create_directories(tmp);
    ecrire(classe + "/c/digitloop.c",
           "#include <stdio.h>\n#include <unistd.h>\n"
           "int main(void) { usleep(20000); puts(\"?\"); return 0; }\n");
    ecrire(classe + "/c/runexpand.cpp", "int main() { return 0; }\n");
    std::atomic<bool> fini{false};
    std::vector<std::string> ouverts;
    std::size_t vus = 0;
    std::thread guet([&] {
        while (!fini) {
            std::error_code e;
            for (auto i = fs::recursive_directory_iterator(tmp, e);
                 !e && i != fs::recursive_directory_iterator(); i.increment(e)) {
                struct stat s {};
                if (lstat(i->path().c_str(), &s) != 0) continue;
                ++vus;
                const mode_t interdit = S_ISDIR(s.st_mode) ? 077 : 022;
                if ((s.st_mode & interdit) != 0 || (s.st_uid != geteuid()))
                    ouverts.push_back(i->path().string());
            }
        }
    });
    const char* avant = std::getenv("TMPDIR");
    const std::string tmpAvant = avant != nullptr ? avant : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    const Issue r = comparer({"--classe", classe, GetParam(), "--essais", "10"});
    if (avant != nullptr) {
        setenv("TMPDIR", tmpAvant.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    fini = true;
    guet.join();
    if (r.erreur.find("bac à sable impossible") != std::string::npos) {
        fs::remove_all(ICI);
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_GT(vus, 0U) << "the scratch folder was never seen";
    std::sort(ouverts.begin(), ouverts.end());
    ouverts.erase(std::unique(ouverts.begin(), ouverts.end()), ouverts.end());
    EXPECT_EQ(ouverts, std::vector<std::string>{});
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseBrouillon,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// The scratch folder that a comparer killed by SIGKILL leaves is removed by
// the next comparer that makes one in the same place; one that a living
// comparer holds (its lock taken here) stays.
TEST(ClasseBrouillon, CeQuUnComparerTueALaisseEstRetire) {
    const std::string classe = ICI + "/tue";
    const std::string tmp = ICI + "/tue-tmp";
    fs::create_directories(classe + "/c");
    fs::create_directories(tmp);
    ecrire(classe + "/c/digitloop.c",
           "#include <unistd.h>\nint main(void) { sleep(30); return 0; }\n");
    lanceur::Demande d;
    d.commande = {"/usr/bin/env",
                  "TMPDIR=" + tmp,
                  programme("comparer"),
                  "--classe",
                  classe,
                  "--essais",
                  "0"};
    const Descendance descendance;
    const pid_t pid = lanceur::demarrer(d.commande, -1, -1);
    ASSERT_GT(pid, 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<fs::path> laisses;
    while (laisses.empty() && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const auto& e : fs::directory_iterator(tmp)) laisses.push_back(e.path());
    }
    ASSERT_TRUE(Descendance::tuer(pid));
    ASSERT_EQ(laisses.size(), 1U);
    // One held by a comparer that still runs, as old.
    const fs::path tenu = fs::path(tmp) / "comparer-TENU00";
    fs::create_directories(tenu);
    const int verrou = open(tenu.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(verrou, LOCK_EX), 0);
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    setenv("TMPDIR", tmp.c_str(), 1);
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    unsetenv("TMPDIR");
    close(verrou);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::vector<fs::path> restes;
    for (const auto& e : fs::directory_iterator(tmp)) restes.push_back(e.path());
    EXPECT_EQ(restes, std::vector<fs::path>{tenu});
    fs::remove_all(ICI);
}

// The report that a comparer was killed writing (here by SIGXFSZ, past a
// file size limit) is left under its temporary name; the next comparer
// that writes a report in that folder removes it, and leaves one that a
// living comparer holds (its lock taken here).
TEST(ClasseRapports, CeQuUnComparerTueEnEcrivantALaisseEstRetire) {
    const std::string classe = ICI + "/tue-en-ecrivant";
    const std::string rapports = ICI + "/tue-en-ecrivant-rapports";
    fs::create_directories(classe + "/e");
    fs::create_directories(rapports);
    ecrire(classe + "/e/digitloop.py", "print(1)\n");
    const pid_t pid = lanceur::demarrer(
        {"/usr/bin/prlimit", "--fsize=4096:4096", programme("comparer"), "--classe",
         classe, "--essais", "0", "--html", rapports + "/r.html"},
        -1, -1);
    ASSERT_GT(pid, 0);
    int etat = 0;
    ASSERT_EQ(waitpid(pid, &etat, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXFSZ) << etat;
    std::vector<std::string> laisses;
    for (const auto& e : fs::directory_iterator(rapports))
        laisses.push_back(e.path().filename().string());
    ASSERT_EQ(laisses.size(), 1U);
    EXPECT_EQ(laisses[0].rfind(".comparer-", 0), 0U) << laisses[0];
    const std::string tenu = rapports + "/.comparer-TENU00";
    ecrire(tenu, "");
    const int verrou = open(tenu.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(verrou, LOCK_EX), 0);
    const Issue r =
        comparer({"--classe", classe, "--essais", "0", "--html", rapports + "/r.html"});
    close(verrou);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(rapports))
        restes.push_back(e.path().filename().string());
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{".comparer-TENU00", "r.html"}));
    fs::remove_all(ICI);
}

// The words that run a command as pid 1 of a PID namespace of its own: as
// root, or in a user namespace of its own otherwise; with a /proc of its
// namespace (as a container has) or with the machine's.
std::vector<std::string> enPid1(bool sonProc) {
    std::vector<std::string> mots = {"/usr/bin/unshare"};
    if (geteuid() != 0) mots.insert(mots.end(), {"--user", "--map-root-user"});
    mots.insert(mots.end(), {"--pid", "--fork"});
    if (sonProc) mots.push_back("--mount-proc");
    return mots;
}

bool pid1Possible() {
    std::vector<std::string> commande = enPid1(true);
    commande.push_back("/bin/true");
    lanceur::Demande d;
    d.commande = commande;
    d.limites.delai = std::chrono::seconds(10);
    return lanceur::executer(d).statut == 0;
}

// Two comparers that are each pid 1 of a PID namespace of their own (two
// containers), grading one class at once, give the same verdicts and
// limits as one alone: a solution that needs 12 processes at a time is ok
// in each, under a cgroup of its own where there is one.
TEST(ClassePid1, DeuxConteneursCommeUnSeul) {
    // As another user, comparer would be root of a user namespace, with no
    // uids for its candidates and no cgroup to name.
    if (geteuid() != 0) GTEST_SKIP() << "only root makes the containers' cgroups";
    if (!pid1Possible()) GTEST_SKIP() << "no PID namespace can be made here";
    const std::string classe = ICI + "/conteneurs";
    fs::create_directories(classe + "/e");
    appel::copierCommeUnEleve(programme("digitloop"), classe + "/e/modele");
    ecrire(classe + "/e/digitloop.c",
           "#include <stdlib.h>\n#include <sys/wait.h>\n#include <unistd.h>\n"
           "int main(int argc, char** argv) {\n"
           "    (void)argc;\n"
           "    for (int i = 0; i < 11; ++i) {\n"
           "        const pid_t p = fork();\n"
           "        if (p < 0) abort();\n"
           "        if (p == 0) { usleep(20000); _exit(0); }\n"
           "    }\n"
           "    while (wait(NULL) > 0) {}\n"
           "    execv(\"./modele\", argv);\n"
           "    abort();\n"
           "}\n");
    fs::permissions(classe, fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    const auto commande = [&](const std::string& rapport) {
        std::vector<std::string> mots = enPid1(true);
        mots.insert(mots.end(), {programme("comparer"), "--classe", classe, "--essais",
                                 "5", "--sans-isolement", "--json", rapport});
#ifdef SOUS_SANITISEUR
        // The learner's copy of a sanitized program starts under no
        // address-space limit.
        mots.insert(mots.end(), {"--memoire", "0"});
#endif
        return mots;
    };
    const int nul = open("/dev/null", O_WRONLY | O_CLOEXEC);  // the grids
    const pid_t seul = lanceur::demarrer(commande(ICI + "/seul.json"), -1, nul);
    ASSERT_GT(seul, 0);
    int etat = 0;
    ASSERT_EQ(waitpid(seul, &etat, 0), seul);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    const pid_t a = lanceur::demarrer(commande(ICI + "/a.json"), -1, nul);
    const pid_t b = lanceur::demarrer(commande(ICI + "/b.json"), -1, nul);
    close(nul);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (const pid_t p : {a, b}) {
        ASSERT_EQ(waitpid(p, &etat, 0), p);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    }
    const json attendu = sansLesTemps(json::parse(lire(ICI + "/seul.json")));
    EXPECT_EQ(sansLesTemps(json::parse(lire(ICI + "/a.json"))), attendu);
    EXPECT_EQ(sansLesTemps(json::parse(lire(ICI + "/b.json"))), attendu);
    fs::remove_all(ICI);
}

// comparer as pid 1 of a namespace whose /proc is the machine's finds
// other processes there than those it names: it says so, status 3, and
// runs nothing.
TEST(ClassePid1, SansSonProcRienNeTourne) {
    if (!pid1Possible()) GTEST_SKIP() << "no PID namespace can be made here";
    std::vector<std::string> mots = enPid1(false);
    mots.insert(mots.end(),
                {programme("comparer"), "digitloop", "--essais", "0", "--", "/bin/true"});
    lanceur::Demande d;
    d.commande = mots;
    d.limites.delai = std::chrono::seconds(30);
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_EQ(r.statut, 3) << r.erreur;
    EXPECT_EQ(r.sortie, "");
    EXPECT_TRUE(
        r.erreur.starts_with("comparer: /proc n'est pas celui de l'espace de PID de "
                             "comparer (comparer y est le n° 1, /proc/self est le n° "))
        << r.erreur;
}

// No scratch folder for the compilers is the system failing the run, with
// its reason.
TEST(ClasseLien, SansDossierDeCompilation) {
    const std::string classe = ICI + "/sans-brouillon";
    fs::create_directories(classe + "/c");
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    const char* avant = std::getenv("TMPDIR");
    const std::string tmp = avant != nullptr ? avant : "";
    setenv("TMPDIR", (ICI + "/nulle-part").c_str(), 1);
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    if (avant != nullptr) {
        setenv("TMPDIR", tmp.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(r.erreur,
              "comparer: échec du système : dossier de compilation : No such file or "
              "directory\n");
    fs::remove_all(ICI);
}

// A compiler that the machine lacks (here: GCC's own programs covered by an
// empty tmpfs, in a mount namespace of the row's own, root only) is the
// machine's failure, found on a program that compiles before any learner's
// source: status 3 and one line, no learner graded `ne compile pas`.
class ClasseSansCompilateur : public testing::TestWithParam<const char*> {};

TEST_P(ClasseSansCompilateur, LaMachineEnPanneNEstPasLaFauteDesEleves) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    const std::string classe =
        ICI + "/sans-compilateur-" + std::string(GetParam()).substr(2);
    fs::create_directories(classe + "/c");
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    const lanceur::Resultat r = dansUnMontagePrive(
        "mount -t tmpfs -o ro none /usr/lib/gcc && exec \"$0\" \"$@\"",
        {programme("comparer"), "--classe", classe, GetParam(), "--essais", "0"});
    if (r.erreur.find("mount:") != std::string::npos || r.erreur.find("unshare:") == 0)
        GTEST_SKIP() << "no mount namespace can be made here: " << r.erreur;
    if (r.erreur.find("bac à sable impossible") != std::string::npos)
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    EXPECT_EQ(r.statut, 3) << r.sortie;
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(
        r.erreur.rfind("comparer: échec du système : le compilateur C (cc) ne compile "
                       "pas un programme correct : ",
                       0),
        0U)
        << r.erreur;
    EXPECT_TRUE(commun::estUnRapport(r.erreur, comparer::NOM)) << r.erreur;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseSansCompilateur,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// A scratch folder on a full disk is the machine's failure, not the
// learners': before any compiler runs, status 3 and one line naming it, in
// the sandbox and without it. The disk: a tmpfs of 100 MiB, 70 of them
// taken, in a mount namespace of the row's own (root only).
class ClasseDisquePlein : public testing::TestWithParam<const char*> {};

TEST_P(ClasseDisquePlein, LaPlaceManqueAvantDeCompiler) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    const std::string classe = ICI + "/plein-" + GetParam();
    const std::string petit = ICI + "/petit-" + GetParam();
    fs::create_directories(classe + "/c");
    fs::create_directories(petit);
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    const std::string remplir =
        "mount -t tmpfs -o size=100m none \"$1\" && "
        "head -c 73400320 /dev/zero > \"$1/plein\" && shift && "
        "TMPDIR=\"$0\" exec \"$@\"";
    const lanceur::Resultat r =
        dansUnMontagePrive(remplir, {petit, petit, programme("comparer"), "--classe",
                                     classe, "--essais", "0", GetParam()});
    if (r.erreur.find("bac à sable impossible") != std::string::npos)
        GTEST_SKIP() << r.erreur;
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(r.sortie, "");
    EXPECT_TRUE(std::regex_match(
        r.erreur, std::regex("comparer: échec du système : place insuffisante pour "
                             "compiler dans « " +
                             petit +
                             "/comparer-[A-Za-z0-9]{6} » : 30720 Kio libres, 64 Mio au "
                             "moins\n")))
        << r.erreur;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseDisquePlein,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// Whether this process may raise its hard limits (CAP_SYS_RESOURCE), as
// root may in some containers and not in others.
bool peutReleverSesLimites() {
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);)
        if (ligne.starts_with("CapEff:"))
            return ((std::strtoull(ligne.c_str() + 7, nullptr, 16) >> 24) & 1U) != 0;
    return false;
}

// comparer itself under an address-space limit (ulimit -v) below what a
// compilation is given: a compiler that dies there is the machine's
// failure, status 3 and one line, not "ne compile pas"; and a run's limits
// line gives the memory that the run really has.
TEST(ClasseSousUneLimiteDeMemoire, LeCompilateurBrideEstLaFauteDeLaMachine) {
#ifdef SOUS_SANITISEUR
    GTEST_SKIP() << "a sanitized comparer cannot start under 32 MiB of address space";
#endif
    if (peutReleverSesLimites())
        GTEST_SKIP() << "this process may raise its limits, so a run's are never lowered";
    const std::string classe = ICI + "/bridee";
    fs::create_directories(classe + "/c");
    ecrire(classe + "/c/digitloop.c",
           "#include <stdio.h>\nint main(void) { puts(\"x\"); return 0; }\n");
    const auto sousLimite = [](const std::string& kio, std::vector<std::string> mots) {
        lanceur::Demande d;
        d.commande = {"/bin/sh", "-c", "ulimit -v " + kio + " && exec \"$0\" \"$@\"",
                      programme("comparer")};
        d.commande.insert(d.commande.end(), mots.begin(), mots.end());
        d.limites.delai = DUREE_DES_TESTS;
        return lanceur::executer(d);
    };
    const lanceur::Resultat r =
        sousLimite("32768", {"--classe", classe, "--essais", "0"});
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(
        r.erreur,
        "comparer: échec du système : le compilateur s'est arrêté sous la limite de "
        "mémoire de comparer lui-même (32 Mio, ulimit -v), plus basse que les 2048 "
        "Mio d'une compilation\n");
    const lanceur::Resultat ligne =
        sousLimite("49152", {"digitloop", "--essais", "0", "--", "/bin/false"});
    EXPECT_NE(
        ligne.sortie.find(
            ", mémoire 48 Mio par processus (la limite de comparer lui-même, ulimit -v), "
            "pile "),
        std::string::npos)
        << ligne.sortie << ligne.erreur;
    fs::remove_all(ICI);
}

// On an idle machine comparer ends within a tenth of a second. The bound
// leaves room for a machine as busy as the test suite's, where each program
// or folder removed from the scratch folder may cost comparer a turn of the
// scheduler; five times more for a comparer and runners built with the
// sanitizers, which start several times slower.
#ifdef SOUS_SANITISEUR
constexpr auto BORNE_D_UN_SIGNAL = std::chrono::seconds(10);
#else
constexpr auto BORNE_D_UN_SIGNAL = std::chrono::seconds(2);
#endif

// Learners are sorted as a French reader expects, by a collation: Élodie
// among the E, the accents and the case second (a lower-case name before
// the same in capitals); names that it ties, by their bytes.
TEST(ClasseOrdre, CommeUnLecteurFrancais) {
    const std::string classe = ICI + "/ordre";
    for (const char* nom : {"Zoé", "Eve", "alice", "Élodie", "Emma", "Bob", "bob"})
        fs::create_directories(classe + "/" + nom);
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    std::vector<std::string> ordre;
    std::istringstream lignes(r.sortie);
    std::string entete;
    std::getline(lignes, entete);
    for (std::string ligne; std::getline(lignes, ligne) && !ligne.starts_with("réussis");)
        ordre.push_back(ligne.substr(0, ligne.find(' ')));
    EXPECT_EQ(ordre, (std::vector<std::string>{"alice", "bob", "Bob", "Élodie", "Emma",
                                               "Eve", "Zoé"}))
        << r.sortie;
    fs::remove_all(classe);
}

// A stop signal ends comparer promptly at any point of a large class, the
// start of its runners and its compilers included: 300
// learners' sources (each run lasts its time limit), SIGINT or SIGTERM after 0.1,
// 0.5 and 1.5 s.
TEST(ClasseSignal, FinitEnMoinsDUneSecondeAToutMoment) {
    const std::string classe = ICI + "/grande";
    for (int n = 0; n < 300; ++n) {
        const std::string eleve = classe + "/eleve-" + std::to_string(n);
        fs::create_directories(eleve);
        ecrire(eleve + "/digitloop.c",
               "#include <unistd.h>\nint main(void) { sleep(3); return 0; }\n");
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const int apres : {100, 500, 1500}) {
            const pid_t pid = lanceur::demarrer(
                {programme("comparer"), "--classe", classe, "--essais", "10"}, -1, -1);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(apres));
            kill(pid, signal);
            const auto envoye = std::chrono::steady_clock::now();
            int etat = 0;
            pid_t fini = 0;
            while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 &&
                   std::chrono::steady_clock::now() - envoye < std::chrono::seconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto duree = std::chrono::steady_clock::now() - envoye;
            if (fini != pid) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            ASSERT_EQ(fini, pid) << "comparer did not end";
            EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal)
                << sigabbrev_np(signal) << " after " << apres << " ms: " << etat;
            EXPECT_LT(duree, BORNE_D_UN_SIGNAL)
                << sigabbrev_np(signal) << " after " << apres << " ms";
        }
    }
    fs::remove_all(ICI);
}

// Whether comparer waits in openat(2), on a FIFO without its other end: as
// /proc gives the call it is in, to root; to its own uid, which may not read
// that of a process that is not dumpable, as a process asleep with no thread
// left but its own (its workers are gone by then).
bool attendDansOpenat(pid_t pid) {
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

void PrintTo(const FifoBloquee& f, std::ostream* os) { *os << f.nom; }

class ClasseSignalDansUneFifo : public testing::TestWithParam<FifoBloquee> {};

TEST_P(ClasseSignalDansUneFifo, FinitParLeSignal) {
    const std::string classe = ICI + "/fifo-" + GetParam().nom;
    fs::create_directories(classe + "/e");
    ecrire(classe + "/e/digitloop.py", "print(1)\n");
    const std::string fifo = ICI + "/fifo-" + GetParam().nom + ".json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> commande = {programme("comparer")};
    for (const std::string& mot : GetParam().arguments(fifo, classe))
        commande.push_back(mot);
    const pid_t pid = lanceur::demarrer(commande, -1, -1);
    ASSERT_GT(pid, 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!attendDansOpenat(pid) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(attendDansOpenat(pid)) << "comparer never waited on the FIFO";
    kill(pid, SIGTERM);
    int etat = 0;
    pid_t fini = 0;
    while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (fini != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_EQ(fini, pid) << "comparer did not end";
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGTERM) << etat;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(
    Fifos, ClasseSignalDansUneFifo,
    testing::Values(FifoBloquee{"Rapport",
                                [](const std::string& fifo, const std::string& classe) {
                                    return std::vector<std::string>{"--classe", classe,
                                                                    "--essais", "0",
                                                                    "--json",   fifo};
                                }},
                    FifoBloquee{"Part",
                                [](const std::string& fifo, const std::string&) {
                                    return std::vector<std::string>{"--fusionner", fifo};
                                }}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A solution that never ends is "délai" in the grid, a failure in JUnit.
TEST(ClasseDelai, UneSolutionSansFin) {
    const std::string classe = ICI + "/lente";
    fs::create_directories(classe + "/lent");
    ecrire(classe + "/lent/digitloop.py", "while True:\n    pass\n");
    const std::string junit = ICI + "/lente.junit";
    const Issue r = comparer(
        {"--classe", classe, "--essais", "0", "--delai", "300", "--junit", junit});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(
        r.sortie.find("lent     absent       absent     absent     absent    délai"),
        std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("candidat : arrêté après le délai de 300 ms"),
              std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(junit.c_str()));
    EXPECT_STREQ(doc.select_node("//testcase[@name='digitloop']/failure")
                     .node()
                     .attribute("type")
                     .value(),
                 "délai");
    fs::remove_all(ICI);
}

// A solution that stops at the time limit on every input fails every input
// that the class shares, and its time-outs there, its own being confirmed
// already, are not each made again. Its runs are counted by the marks it
// leaves (outside the sandbox, a byte each in a file of the test's that
// every uid may write, since what a run makes is removed after it): two for its
// finding (the run, then with three times the limit, as it sleeps rather
// than computes), those of its shrinking, then one for each input of the
// others.
TEST(ClasseDelai, LesEntreesCommunesNeRefontPasChaqueDelai) {
    const std::string classe = ICI + "/lente";
    // In /tmp, which the candidates' uid reaches whatever the folders above
    // the build.
    const std::string marques =
        (fs::temp_directory_path() / ("marques-des-delais-" + std::to_string(getpid())))
            .string();
    fs::create_directories(classe + "/lent");
    ecrire(marques, "");
    chmod(marques.c_str(), 0666);
    ecrire(classe + "/lent/digitloop.py",
           "import time\nopen('" + marques + "', 'a').write('x')\ntime.sleep(100)\n");
    for (const char* chiffre : {"1", "2", "3"}) {
        const std::string eleve = classe + "/f" + chiffre;
        fs::create_directories(eleve);
        ecrire(eleve + "/digitloop.py",
               pythonQuiLance("digitloop", std::string("if b'") + chiffre +
                                               "' in entree:\n    print('faux')\n"
                                               "    sys.exit(0)\n"));
    }
    // One worker: no run of its fixed cases beyond its finding is made.
    const Issue r =
        comparer({"--classe", classe, "--essais", "0", "--delai", "300", "--travaux", "1",
                  "--sans-isolement", "--json", ICI + "/lente.json"});
    ASSERT_EQ(r.statut, 1) << r.erreur;
    const json j = json::parse(lire(ICI + "/lente.json"));
    const json& table = j.at("communes").at("digitloop");
    // The three inputs of the others, then its own, which it alone fails.
    ASSERT_EQ(table.size(), 4U) << table;
    EXPECT_EQ(table[3].at("eleves"), json({"lent"}));
    for (const json& ligne : table) {
        const auto eleves = ligne.at("eleves").get<std::vector<std::string>>();
        EXPECT_NE(std::find(eleves.begin(), eleves.end(), "lent"), eleves.end()) << ligne;
    }
    long reduction = -1;
    for (const json& e : j.at("resultats"))
        if (e.at("eleve") == "lent")
            reduction = e.at("exercices")
                            .at("digitloop")
                            .at("difference")
                            .at("executions_de_reduction")
                            .get<long>();
    EXPECT_EQ(static_cast<long>(lire(marques).size()), 2 + reduction + 3);
    fs::remove(marques);
    fs::remove_all(ICI);
}

// What a class shares: three learners make one mistake (a newline in a
// input without a 9), written three ways; two make another (a 9 in an
// input without a newline). Each of the two findings is tried on every
// other solution; the exact one fails neither.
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
    static Issue* entiere_;
};

Issue* ClasseCommunes::entiere_ = nullptr;

TEST_F(ClasseCommunes, TroisPartagentUneFauteEtDeuxUneAutre) {
    ASSERT_EQ(entiere_->statut, 1) << entiere_->erreur;
    const json j = json::parse(lire(fichier("entiere", "json")));
    const json& communes = j.at("communes");
    for (const auto& [exercice, table] : communes.items()) {
        if (exercice != "digitloop") {
            EXPECT_EQ(table, json::array()) << exercice;
        }
    }
    const json& table = communes.at("digitloop");
    ASSERT_EQ(table.size(), 2U) << table;
    EXPECT_EQ(table[0].at("eleves"), json({"a1", "a2", "a3"}));
    EXPECT_EQ(table[1].at("eleves"), json({"b1", "b2"}));
    for (const json& ligne : table) {
        EXPECT_EQ(ligne.at("echouent"), ligne.at("eleves").size());
        EXPECT_EQ(ligne.at("essayees"), 6);
    }
    // Each row's input is the finding of each of its learners, and shows
    // the mistake it stands for.
    const std::string a = table[0].at("entree").get<std::string>();
    const std::string b = table[1].at("entree").get<std::string>();
    EXPECT_TRUE(a.find('\n') != std::string::npos && a.find('9') == std::string::npos)
        << a;
    EXPECT_TRUE(b.find('9') != std::string::npos && b.find('\n') == std::string::npos)
        << b;
    for (const json& r : j.at("resultats")) {
        const std::string eleve = r.at("eleve").get<std::string>();
        const json& d = r.at("exercices").at("digitloop").at("difference");
        if (eleve == "exacte") continue;
        EXPECT_EQ(d.at("entree").get<std::string>(), eleve[0] == 'a' ? a : b) << eleve;
    }
    // The grid says the same, between the counts and the reports.
    const std::string titre =
        "\n== entrées trouvées, chacune essayée sur toutes les solutions de son "
        "exercice ==\n";
    const std::string lignes = "digitloop : 3 sur 6 échouent sur " +
                               comparer::montrer(a) +
                               " : a1, a2, a3\ndigitloop : 2 sur 6 échouent sur " +
                               comparer::montrer(b) + " : b1, b2\n\n== a1 :";
    EXPECT_NE(
        entiere_->sortie.find(" (graine " + std::to_string(comparer::GRAINE_PAR_DEFAUT) +
                              ", 30 essais)\n" + titre + lignes),
        std::string::npos)
        << entiere_->sortie;
}

// The page's table as a browser reads it: a row per input, the most failed
// first, with its count and its learners.
TEST_F(ClasseCommunes, LaTableDansUnVraiNavigateur) {
    const std::string navigateur = chromium();
    if (navigateur.empty())
        GTEST_SKIP() << "chromium n'est pas installé : page non vérifiée";
    lanceur::Demande d;
    d.commande = {navigateur,      "--headless",
                  "--disable-gpu", "--user-data-dir=" + ICI + "/profil",
                  "--dump-dom",    "file://" + fichier("entiere", "html")};
    if (geteuid() == 0) d.commande.insert(d.commande.begin() + 1, "--no-sandbox");
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    ASSERT_EQ(r.statut, 0) << "chromium ne démarre pas : " << r.erreur;
    const std::regex ligne(
        "<tr><td><code>[^<]*</code></td><td>([0-9]+ sur [0-9]+)</td>"
        "<td>([^<]*)</td></tr>");
    std::vector<std::string> lignes;
    for (auto it = std::sregex_iterator(r.sortie.begin(), r.sortie.end(), ligne);
         it != std::sregex_iterator(); ++it)
        lignes.push_back((*it)[1].str() + " : " + (*it)[2].str());
    EXPECT_EQ(lignes,
              (std::vector<std::string>{"3 sur 6 : a1, a2, a3", "2 sur 6 : b1, b2"}))
        << r.sortie;
    EXPECT_EQ(occurrences(r.sortie, "<caption>digitloop</caption>"), 1U);
}

// A share sees only its own findings; the merge seeks what the class
// shares when it is given the class, and says so when it is not.
TEST_F(ClasseCommunes, LaFusionLesChercheDansLaClasse) {
    for (const char* part : {"1/2", "2/2"}) {
        const Issue r = noter({"--tranche", part}, std::string("part") + part[0]);
        ASSERT_EQ(r.statut, 1) << r.erreur;
        EXPECT_TRUE(json::parse(lire(fichier(std::string("part") + part[0], "json")))
                        .at("communes")
                        .is_null());
    }
    const std::vector<std::string> parts = {"--fusionner", fichier("part1", "json"),
                                            fichier("part2", "json")};
    std::vector<std::string> avec = parts;
    avec.insert(avec.end(), {"--classe", DOSSIER, "--json", fichier("fusion", "json")});
    const Issue r = comparer(avec);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.sortie, entiere_->sortie);
    EXPECT_EQ(json::parse(lire(fichier("fusion", "json"))).at("communes"),
              json::parse(lire(fichier("entiere", "json"))).at("communes"));

    std::vector<std::string> sans = parts;
    sans.insert(sans.end(), {"--json", fichier("sans", "json")});
    const Issue s = comparer(sans);
    EXPECT_EQ(s.statut, 1);
    EXPECT_EQ(s.erreur,
              "comparer: sans --classe DOSSIER, la fusion ne cherche pas les entrées "
              "communes aux solutions\n");
    EXPECT_EQ(s.sortie.find("== entrées trouvées"), std::string::npos);
    EXPECT_TRUE(json::parse(lire(fichier("sans", "json"))).at("communes").is_null());

    // Another class, or other limits, than the shares': refused.
    std::vector<std::string> autre = parts;
    autre.insert(autre.end(), {"--classe", CLASSE});
    EXPECT_EQ(comparer(autre).statut, 2);
    std::vector<std::string> limites = parts;
    limites.insert(limites.end(), {"--classe", DOSSIER, "--delai", "1999"});
    const Issue l = comparer(limites);
    EXPECT_EQ(l.statut, 2);
    EXPECT_NE(l.erreur.find("les limites de la fusion ne sont pas celles des parts"),
              std::string::npos)
        << l.erreur;

    // Shares of a larger largest trial, which their limits line names: the
    // merge is given it too.
    for (const char* part : {"1/2", "2/2"})
        noter({"--tranche", part, "--taille-max", "90000"},
              std::string("grande") + part[0]);
    const Issue g =
        comparer({"--fusionner", fichier("grande1", "json"), fichier("grande2", "json"),
                  "--classe", DOSSIER, "--taille-max", "90000"});
    EXPECT_EQ(g.statut, 1) << g.erreur;
    EXPECT_NE(g.sortie.find("== entrées trouvées"), std::string::npos);
}

// Shares of equal work: four learners in Python, each run of theirs
// weighed as 30 of a program's, then eight with a program, then twenty
// with nothing; absent pairs weigh nothing. The first of two shares ends before the third
// Python learner's solution, where a share of equal pairs would hold six learners.
TEST(ClasseTranches, DesPartsDeTravailEgal) {
    const std::string dossier = ICI + "/tranches";
    fs::remove_all(ICI);
    for (const char* eleve : {"a1", "a2", "a3", "a4"}) {
        fs::create_directories(dossier + "/" + eleve);
        ecrire(dossier + "/" + eleve + "/digitloop.py", pythonQuiLance("digitloop"));
    }
    for (const char* eleve : {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"}) {
        fs::create_directories(dossier + "/" + eleve);
        appel::copierCommeUnEleve(programme("digitloop"),
                                  dossier + "/" + eleve + "/digitloop");
    }
    // Twenty who handed in nothing, last: they weigh nothing either.
    for (int n = 10; n < 30; ++n)
        fs::create_directories(dossier + "/c" + std::to_string(n));
    const std::size_t exercices = comparer::modeles().size();
    std::size_t digitloop = 0;
    while (comparer::modeles()[digitloop].nom != "digitloop") ++digitloop;
    std::vector<std::vector<std::size_t>> bornes;
    for (const char* part : {"1/2", "2/2"}) {
        const std::string chemin = ICI + "/part" + part[0] + ".json";
        const Issue r = comparer(
            {"--classe", dossier, "--essais", "0", "--tranche", part, "--json", chemin});
        ASSERT_EQ(r.statut, 0) << r.erreur;
        bornes.push_back(json::parse(lire(chemin))
                             .at("decoupage")
                             .at("paires")
                             .get<std::vector<std::size_t>>());
    }
    // Up to the third Python solution: the absent pairs before it weigh
    // nothing.
    const std::size_t fin = 2 * exercices + digitloop;
    EXPECT_EQ(bornes[0], (std::vector<std::size_t>{0, fin}));
    EXPECT_EQ(bornes[1], (std::vector<std::size_t>{fin, 32 * exercices}));
    fs::remove_all(ICI);
}

TEST(ClasseMauvaisUsage, StatutDeuxEtUneLigne) {
    fs::create_directories(ICI + "/vide");
    const std::string enPython = ICI + "/en-python";
    fs::create_directories(enPython + "/a");
    ecrire(enPython + "/a/digitloop.py", "print('Nombre: 1 Convergence: 495 ')\n");
    std::vector<std::pair<std::vector<std::string>, std::string>> cas = {
        {{"--classe", ICI + "/nulle-part"}, "pas de dossier de classe"},
        {{"--classe", ICI + "/vide"}, "aucun élève dans"},
        {{"--classe", CLASSE, "--tranche", "3/2"}, "valeur invalide pour --tranche"},
        {{"--classe", CLASSE, "--tranche", "0/2"}, "valeur invalide pour --tranche"},
        {{"--classe", CLASSE, "--travaux", "0"}, "valeur invalide pour --travaux"},
        {{"--classe", CLASSE, "--", "true"}, "pas de commande avec --classe"},
        {{"digitloop", "--tranche", "1/2", "--", "true"},
         "option inconnue : « --tranche »"},
        {{"digitloop", "--json", ICI, "--", "true"},
         "--json nomme un dossier : « " + ICI + " »"},
        // The same line with "--", whatever options come before it.
        {{"digitloop", "--essais", "5", "python3", "mon programme.py"},
         " --essais 5 -- python3 'mon programme.py'\n"},
        {{"digitloop", "./sol"},
         "la commande du candidat vient après « -- » : comparer digitloop"},
        // The reports' paths, before anything runs.
        {{"--classe", CLASSE, "--csv", ICI + "/r.csv", "--json",
          ICI + "/nulle-part/r.json"},
         "pas de dossier pour --json : « " + ICI + "/nulle-part/r.json »"},
        {{"--classe", CLASSE, "--json", ICI + "/r", "--html", ICI + "/./r"},
         "--json et --html nomment le même fichier : « " + ICI + "/./r »"},
        {{"--classe", CLASSE, "--junit", ICI},
         "--junit nomme un dossier : « " + ICI + " »"},
        {{"--fusionner", "p.json", "--csv", ICI + "/nulle-part/r.csv"},
         "pas de dossier pour --csv"},
        // The same file through a link or a hard link of the caller's.
        {{"--classe", CLASSE, "--json", ICI + "/a.json", "--html", ICI + "/lien.html"},
         "--json et --html nomment le même fichier : « " + ICI + "/lien.html »"},
        {{"--classe", CLASSE, "--json", ICI + "/b.json", "--html", ICI + "/vers-b.html"},
         "--json et --html nomment le même fichier : « " + ICI + "/vers-b.html »"},
        {{"--classe", CLASSE, "--json", ICI + "/a.json", "--csv", ICI + "/dur.csv"},
         "--json et --csv nomment le même fichier : « " + ICI + "/dur.csv »"},
        // Over what comparer reads: a learner's program, a share.
        {{"--classe", enPython, "--json", enPython + "/a/digitloop.py"},
         "--json est dans le dossier de la classe : « " + enPython + "/a/digitloop.py »"},
        {{"--fusionner", ICI + "/a.json", "--json", ICI + "/./a.json"},
         "--json est une des parts à fusionner : « " + ICI + "/./a.json »"},
        // The interpreter of a Python solution, before anything runs.
        {{"--classe", enPython, "--python", ICI + "/nulle-part/python3"},
         "interpréteur des solutions .py introuvable : « " + ICI +
             "/nulle-part/python3 »"},
        {{"--classe", enPython, "--python", "pas-un-python"},
         "interpréteur des solutions .py introuvable : « pas-un-python »"},
    };
    ecrire(ICI + "/a.json", "{}");
    fs::create_symlink("a.json", ICI + "/lien.html");
    fs::create_symlink("b.json", ICI + "/vers-b.html");  // b.json is not there yet
    fs::create_hard_link(ICI + "/a.json", ICI + "/dur.csv");
    // A folder closed to writing, which root's writes pass; a device of the
    // caller's is written through, whatever its folder.
    const std::string ferme = ICI + "/ferme";
    fs::create_directories(ferme);
    chmod(ferme.c_str(), 0555);
    if (geteuid() != 0)
        cas.push_back(
            {{"--classe", CLASSE, "--json", ferme + "/r.json"},
             "dossier fermé en écriture pour --json : « " + ferme + "/r.json »"});
    for (const auto& [arguments, message] : cas) {
        const Issue r = comparer(arguments);
        EXPECT_EQ(r.statut, 2) << message;
        EXPECT_EQ(r.sortie, "");
        EXPECT_FALSE(fs::exists(ICI + "/r.csv")) << message;
        EXPECT_TRUE(commun::estUnRapport(r.erreur, comparer::NOM)) << r.erreur;
        EXPECT_NE(r.erreur.find(message), std::string::npos) << r.erreur;
    }
    chmod(ferme.c_str(), 0755);
    fs::remove_all(ICI);
}

}  // namespace
