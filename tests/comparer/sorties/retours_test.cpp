// What a teacher hands back: a folder per learner, their report, their page
// and their results.json, with nothing of any other learner's.
#include "comparer/sorties/retours.hpp"

#include <filesystem>

#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

// Each learner's files hold no other learner's name, in any form a report
// writes it, nor the bytes of any other learner's solution.
TEST_F(Classe, ChaqueEleveNeRecoitQueSesResultats) {
    const std::string retours = ICI + "/retours";
    const Issue r = noter({"--retours", retours}, "retours");
    ASSERT_EQ(r.statut, 1) << r.erreur;
    const json classe = json::parse(lire(fichier("retours", "json")));
    std::map<std::string, std::string> recus;  // each learner's files, together
    for (const json& resultat : classe.at("resultats")) {
        const std::string eleve =
            resultat.at("eleve").is_string()
                ? resultat.at("eleve").get<std::string>()
                : resultat.at("eleve").at("lisible").get<std::string>();
        const auto brut =
            std::find_if(attendus_.begin(), attendus_.end(), [&](const auto& a) {
                return comparer::lisibleDansUnePage(a.first) == eleve;
            });
        ASSERT_NE(brut, attendus_.end()) << eleve;
        const std::string dossier = retours + "/" + brut->first;
        std::string tout;
        for (const char* nom : {"rapport.txt", "page.html", "results.json"}) {
            ASSERT_TRUE(fs::is_regular_file(dossier + "/" + nom))
                << dossier << "/" << nom;
            tout += lire(dossier + "/" + nom);
        }
        // One test per exercise handed in, as the class's JSON says them.
        const json resultats = json::parse(lire(dossier + "/results.json"));
        std::vector<std::string> rendus;
        long reussis = 0;
        for (const auto& [exercice, paire] : resultat.at("exercices").items()) {
            if (paire.at("statut") == "absent") continue;
            rendus.push_back(exercice);
            reussis += paire.at("statut") == "ok" ? 1 : 0;
        }
        std::vector<std::string> tests;
        for (const json& t : resultats.at("tests")) {
            tests.push_back(t.at("name"));
            EXPECT_EQ(t.at("max_score"), 1);
            EXPECT_EQ(t.at("status"), t.at("score") == 1 ? "passed" : "failed");
            EXPECT_FALSE(t.at("output").get<std::string>().empty());
        }
        std::sort(rendus.begin(), rendus.end());
        std::sort(tests.begin(), tests.end());
        EXPECT_EQ(tests, rendus) << eleve;
        EXPECT_EQ(resultats.at("score"), reussis) << eleve;
        recus[brut->first] = tout;
    }
    ASSERT_EQ(recus.size(), attendus_.size());
    // The learners' names, by a part of each that survives every escape.
    const auto marque = [](const std::string& nom) {
        if (nom == BALISE) return std::string("onerror");
        if (nom == FORMULE) return std::string("HYPERLINK");
        return nom;
    };
    for (const auto& [eleve, tout] : recus) {
        for (const auto& [autre, sien] : recus) {
            if (autre == eleve) continue;
            EXPECT_EQ(tout.find(marque(autre)), std::string::npos)
                << eleve << " receives " << autre << "'s name";
            for (const auto& f : fs::recursive_directory_iterator(CLASSE + "/" + autre)) {
                if (!f.is_regular_file() || f.file_size() < 24 || f.file_size() > 4096)
                    continue;
                const std::string octets = lire(f.path());
                if (lire(CLASSE + "/" + eleve + "/" + f.path().filename().string()) ==
                    octets)
                    continue;  // the same file is theirs too
                EXPECT_EQ(tout.find(octets), std::string::npos)
                    << eleve << " receives " << f.path();
            }
        }
    }
}

// The folder is checked before anything runs.
TEST(Retours, UnDossierImpossibleEstRefuseAvantTout) {
    const std::string classe = ICI + "/retours-classe";
    fs::create_directories(classe);
    ecrire(ICI + "/un-fichier", "x");
    EXPECT_EQ(comparer::verifierLesRetours(ICI + "/nulle/part/r", classe),
              "pas de dossier pour --retours : « " + ICI + "/nulle/part/r »");
    EXPECT_EQ(comparer::verifierLesRetours(ICI + "/un-fichier", classe),
              "--retours nomme un fichier : « " + ICI + "/un-fichier »");
    EXPECT_EQ(comparer::verifierLesRetours(classe + "/retours", classe),
              "--retours est dans le dossier de la classe : « " + classe + "/retours »");
    EXPECT_FALSE(comparer::verifierLesRetours(ICI + "/retours-a-cote", classe));
    fs::remove_all(ICI);
}

}  // namespace
