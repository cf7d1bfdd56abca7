// The replay line of a finding gives, outside comparer, what the report says
// the candidate gave: a compiled solution, a Python one, and one of several
// files (a module beside the script, a data file beside it). Each replay is
// run by sh in a folder of its own, and its output and status are compared
// with the JSON's. A replay cannot harm where it is pasted: a compiled one
// writes its program elsewhere than over a file of that folder, and the
// replay of a solution that never ends is killed at the run's time limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "lanceur/lanceur.hpp"
#include "tests/comparer/appel.hpp"

namespace {

namespace fs = std::filesystem;
using appel::lire;
using nlohmann::json;

const std::string ICI =
    std::string(DOSSIER_CLASSES) + "/rejeu-" + std::to_string(getpid());

void ecrire(const std::string& chemin, const std::string& texte) {
    fs::create_directories(fs::path(chemin).parent_path());
    std::ofstream(chemin, std::ios::binary) << texte;
}

// Each learner's digitloop, wrong on some input.
const std::map<std::string, std::map<std::string, std::string>> ELEVES = {
    {"compilee",
     {{"digitloop.c",
       "#include <stdio.h>\n"
       "int main(void) { int n; if (scanf(\"%d\", &n) != 1) return 2;\n"
       "  printf(\"Nombre: %d Convergence: 495 \\n\", n); return 0; }\n"}}},
    {"python", {{"digitloop.py", "import sys\nprint('Nombre:', sys.stdin.read())\n"}}},
    // The module and the file beside the script hold the answer.
    {"plusieurs",
     {{"digitloop.py",
       "import os, sys\n"
       "from aide import reponse\n"
       "ici = os.path.dirname(os.path.abspath(__file__))\n"
       "with open(os.path.join(ici, 'donnees', 'convergence.txt')) as f:\n"
       "    print(reponse(sys.stdin.read(), f.read()))\n"
       "sys.exit(3)\n"},
      {"aide.py", "def reponse(n, c):\n    return 'Nombre: ' + n.strip() + ' ' + c\n"},
      {"donnees/convergence.txt", "Convergence: 495"}}},
    {"sansfin", {{"digitloop.py", "while True:\n    pass\n"}}},
};

// In the sandbox and in the fallback.
class Rejeu : public testing::TestWithParam<const char*> {};

TEST_P(Rejeu, ChaqueRejeuRedonneLaDifferenceDuRapport) {
    fs::remove_all(ICI);
    const std::string classe = ICI + "/classe";
    for (const auto& [eleve, fichiers] : ELEVES)
        for (const auto& [nom, texte] : fichiers)
            ecrire(classe + "/" + eleve + "/" + nom, texte);
    const appel::Issue r = appel::comparer({"--classe", classe, GetParam(), "--essais",
                                            "20", "--json", ICI + "/classe.json"});
    if (r.erreur.find("bac à sable impossible") != std::string::npos)
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    ASSERT_EQ(r.statut, 1) << r.erreur << r.sortie;
    const json document = json::parse(lire(ICI + "/classe.json"));
    ASSERT_EQ(document.at("resultats").size(), ELEVES.size());
    for (const json& resultat : document.at("resultats")) {
        const std::string eleve = resultat.at("eleve");
        const json& paire = resultat.at("exercices").at("digitloop");
        const bool sansFin = eleve == "sansfin";
        ASSERT_EQ(paire.at("statut"), sansFin ? "délai" : "FAUX")
            << eleve << ": " << paire;
        const json& difference = paire.at("difference");
        // In a folder of its own, as a person pastes it, beside a file of
        // the program's name.
        const std::string ailleurs = ICI + "/ailleurs-" + eleve;
        fs::create_directories(ailleurs);
        ecrire(ailleurs + "/digitloop", "à moi\n");
        lanceur::Demande demande;
        demande.commande = {"/bin/sh", "-c", difference.at("rejeu").get<std::string>()};
        demande.dossier = ailleurs;
        demande.limites.delai = std::chrono::seconds(60);
        const auto debut = std::chrono::steady_clock::now();
        const lanceur::Resultat rejoue = lanceur::executer(demande);
        EXPECT_EQ(lire(ailleurs + "/digitloop"), "à moi\n") << eleve;
        if (sansFin) {
            // Killed at the run's 2 s, far from the 60 s of this bound.
            EXPECT_FALSE(rejoue.delaiDepasse) << difference.at("rejeu");
            EXPECT_EQ(rejoue.statut, 128 + SIGKILL) << rejoue.erreur;
            EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(30));
            continue;
        }
        EXPECT_EQ(rejoue.sortie,
                  difference.at("candidat").at("sortie").get<std::string>())
            << eleve << ": " << difference.at("rejeu") << "\n"
            << rejoue.erreur;
        EXPECT_EQ(rejoue.statut, difference.at("candidat").at("statut").get<int>())
            << eleve << ": " << rejoue.erreur;
        EXPECT_EQ(difference.at("candidat").at("erreur").get<std::string>().find("Error"),
                  std::string::npos)
            << eleve << ": " << difference.at("candidat").at("erreur");
    }
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, Rejeu, testing::Values("--isolement", "--sans-isolement"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "--isolement"
                                        ? "BacASable"
                                        : "SansIsolement";
                         });

}  // namespace
