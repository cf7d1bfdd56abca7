// The command line: each option of the table read in its modes and shown by
// the help; every misuse, status 2 and one line that says what is wrong,
// whether it needs no file (the first table) or a class and the files that
// the second one makes.
#include "comparer/ligne_de_commande/options.hpp"

#include <map>

#include "comparer/moteur/requete.hpp"
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

using Mode = comparer::Requete::Mode;

// Each option of the table is read in the modes it names, and is unknown in
// the others.
TEST(LigneDeCommande, ChaqueOptionDansSesModesSeulement) {
    const std::map<std::string, std::string> regles = {{"--tranche", "1/2"},
                                                       {"--env", "A=1"},
                                                       {"--exercices", "digitloop"},
                                                       {"--retours", "r"},
                                                       {"--entrees", "e"}};
    const std::pair<Mode, std::vector<std::string>> modes[] = {
        {Mode::candidat, {"digitloop"}},
        {Mode::classe, {"--classe", "x"}},
        {Mode::fusion, {"--fusionner", "p.json"}}};
    for (const comparer::Option& option : comparer::options()) {
        if (option.modes == 0) continue;  // --help, --version: a whole command line
        for (const auto& [mode, debut] : modes) {
            std::vector<std::string> arguments = debut;
            arguments.emplace_back(option.nom);
            if (option.argument != nullptr) {
                const auto& c = option.cible;
                arguments.push_back(
                    c.lire != nullptr ? regles.at(option.nom)
                    : c.texte != nullptr
                        ? "x"
                        : std::to_string(std::max<std::uint64_t>(1, c.minimum)));
            }
            if (mode == Mode::candidat) arguments.insert(arguments.end(), {"--", "true"});
            comparer::Requete o;
            const auto probleme = comparer::lireOptions(arguments, o);
            const bool permise =
                ((option.modes >> static_cast<unsigned>(mode)) & 1U) != 0;
            if (permise) {
                EXPECT_FALSE(probleme)
                    << option.nom << " en mode " << debut[0] << " : " << *probleme;
                EXPECT_EQ(o.mode, mode);
            } else {
                EXPECT_EQ(probleme,
                          "option inconnue : « " + std::string(option.nom) + " »")
                    << debut[0];
            }
        }
    }
}

// --help and -h: the usage, every exercise, every option, status 0.
TEST(Comparer, LAideDitToutEtFinitAZero) {
    for (const char* aide : {"--help", "-h"}) {
        const Issue r = comparer({aide});
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreur, "");
        EXPECT_EQ(r.sortie.rfind("usage : comparer PROGRAMME [OPTIONS] -- COMMANDE", 0),
                  0u);
        for (const comparer::Modele& m : comparer::modeles())
            EXPECT_NE(r.sortie.find(m.nom), std::string::npos) << m.nom;
        // Every option of the table, with its value's word, then the mode
        // words and the reports.
        std::vector<std::string> attendues = {"--classe DOSSIER",
                                              "--fusionner PART.json"};
        for (const comparer::Option& option : comparer::options())
            attendues.push_back(
                std::string(option.nom) +
                (option.argument ? std::string(" ") + option.argument : ""));
        for (const comparer::Format& format : comparer::FORMATS)
            attendues.push_back(std::string(format.option) + " F");
        for (const std::string& option : attendues)
            EXPECT_NE(r.sortie.find(option), std::string::npos) << option;
        EXPECT_NE(r.sortie.find("statut : 0"), std::string::npos);
    }
}

struct MauvaisUsage {
    const char* nom;
    std::vector<std::string> arguments;
    const char* erreur;
};

void PrintTo(const MauvaisUsage& m, std::ostream* os) { *os << m.nom; }

class ComparerMauvaisUsage : public testing::TestWithParam<MauvaisUsage> {};

TEST_P(ComparerMauvaisUsage, StatutDeuxEtUneLigne) {
    const Issue r = comparer(GetParam().arguments);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreur.rfind(GetParam().erreur, 0), 0u) << r.erreur;
    EXPECT_TRUE(commun::estUnRapport(r.erreur, comparer::NOM)) << r.erreur;
}

INSTANTIATE_TEST_SUITE_P(
    Comparer, ComparerMauvaisUsage,
    testing::Values(
        MauvaisUsage{"ProgrammeInconnu",
                     {"sudoku", "--", "true"},
                     "comparer: programme inconnu : « sudoku »"},
        MauvaisUsage{"SansCommande",
                     {"digitloop", "--essais", "5"},
                     "comparer: commande attendue après « -- »"},
        MauvaisUsage{"OptionInconnue",
                     {"digitloop", "--vite", "--", "true"},
                     "comparer: option inconnue : « --vite »"},
        MauvaisUsage{"ValeurInvalide",
                     {"digitloop", "--essais", "beaucoup", "--", "true"},
                     "comparer: valeur invalide pour --essais : « beaucoup »"},
        MauvaisUsage{
            "CommandeInexistante",
            {"digitloop", "--", "/nulle/part/candidat"},
            "comparer: impossible de lancer la commande : « /nulle/part/candidat » : "
            "No such file or directory"},
        // A folder open to all: no permission is what stops it.
        MauvaisUsage{"UnDossier",
                     {"digitloop", "--", "/tmp"},
                     "comparer: impossible de lancer la commande : « /tmp » : Permission "
                     "denied : c'est un dossier, pas un programme"},
        // What the line quotes is escaped: it stays one line, and drives no
        // terminal.
        MauvaisUsage{"ProgrammeAuxOctetsDeControle",
                     {"x\ny\x1b[31m\xff", "--", "true"},
                     "comparer: programme inconnu : « x\\ny\\x1b[31m\\xff » ("},
        MauvaisUsage{"ValeurSurDeuxLignes",
                     {"digitloop", "--essais", "1\n2", "--", "true"},
                     "comparer: valeur invalide pour --essais : « 1\\n2 »\n"},
        MauvaisUsage{
            "CommandeAuxOctetsDeControle",
            {"digitloop", "--", "/nulle/\r\x1bpart"},
            "comparer: impossible de lancer la commande : « /nulle/\\r\\x1bpart » : "
            "No such file or directory\n"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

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
        // An assignment of comparer's exercises, each once.
        {{"--classe", CLASSE, "--exercices", "digitloop,sudoku"},
         "valeur invalide pour --exercices (des exercices de comparer, chacun une fois, "
         "séparés par des virgules) : « digitloop,sudoku »"},
        {{"--classe", CLASSE, "--exercices", "digitloop,digitloop"},
         "valeur invalide pour --exercices"},
        {{"--classe", CLASSE, "--exercices", "digitloop,"},
         "valeur invalide pour --exercices"},
        {{"digitloop", "--exercices", "digitloop", "--", "true"},
         "option inconnue : « --exercices »"},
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
