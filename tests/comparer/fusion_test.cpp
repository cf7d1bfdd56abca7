// comparer --fusionner reads back every verdict and every end of a
// candidate that comparer writes: a class of one learner for each, graded
// whole and in two shares, then the whole's JSON merged alone and the
// shares merged, each merge's grid and JSON compared with the grading's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "processus.hpp"
#include "tests/comparer/appel.hpp"

namespace {

using appel::comparer;
using appel::Issue;
namespace fs = std::filesystem;
using appel::lire;
using appel::sansLesTemps;
using nlohmann::json;

const std::string ICI =
    std::string(DOSSIER_CLASSES) + "/fusion-" + std::to_string(getpid());

// A learner's digitloop, and what the grid and the JSON say of it.
struct Fin {
    const char* nom;
    const char* fichier;  // in the learner's folder; empty: nothing handed in
    std::string contenu;  // its text, or the path of a file to copy
    bool copie;           // contenu is a path, copied as a learner's program
    const char* verdict;  // the grid's word
    const char* fin;      // difference.candidat.fin; empty: no difference
};

void PrintTo(const Fin& f, std::ostream* os) { *os << f.nom; }

const std::string CANDIDATS = DOSSIER_CANDIDATS;

const Fin FINS[] = {
    {"ok", "digitloop", programme("digitloop"), true, "ok", ""},
    {"statut", "digitloop.py", "print('faux')\n", false, "FAUX", "statut"},
    {"delai", "digitloop.py", "while True:\n    pass\n", false, "délai", "délai"},
    {"signal", "digitloop", CANDIDATS + "/plantage", true, "FAUX", "signal"},
    {"plafond", "digitloop", CANDIDATS + "/bavard", true, "FAUX", "plafond"},
    {"compilation", "digitloop.c", "int main(void) { return 0 }\n", false,
     "ne compile pas", ""},
    {"lancement", "digitloop", "#!/nulle/part\n", false, "ne démarre pas", ""},
    {"absent", "", "", false, "absent", ""},
};

class Fusion : public testing::TestWithParam<Fin> {
  protected:
    void SetUp() override {
        const Fin& f = GetParam();
        dossier_ = ICI + "/" + f.nom;
        classe_ = dossier_ + "/classe";
        fs::remove_all(dossier_);
        fs::create_directories(classe_ + "/eleve");
        const std::string solution = classe_ + "/eleve/" + f.fichier;
        if (f.copie) {
            appel::copierCommeUnEleve(f.contenu, solution);
        } else if (*f.fichier != '\0') {
            std::ofstream(solution, std::ios::binary) << f.contenu;
            chmod(solution.c_str(), 0755);
        }
    }
    void TearDown() override { fs::remove_all(dossier_); }

    // A short limit for the solution that never ends, and the default for
    // the others, which a loaded machine must not bring near it (the one
    // that floods writes 64 MiB); few runs for a grading (a merge takes the
    // shares' trials).
    static std::vector<std::string> avec(std::vector<std::string> arguments,
                                         bool noter = true) {
        const bool sansFin = std::string(GetParam().fin) == "délai";
        arguments.insert(arguments.end(), {"--delai", sansFin ? "300" : "2000"});
        if (noter) arguments.insert(arguments.end(), {"--essais", "3"});
        return arguments;
    }
    std::string json_(const std::string& nom) const {
        return dossier_ + "/" + nom + ".json";
    }

    std::string dossier_;
    std::string classe_;
};

TEST_P(Fusion, LaFusionRelitCeQueLaClasseAEcrit) {
    const Fin& f = GetParam();
    const Issue entiere =
        comparer(avec({"--classe", classe_, "--json", json_("entiere")}));
    const int statut =
        std::string(f.verdict) == "ok" || std::string(f.verdict) == "absent" ? 0 : 1;
    ASSERT_EQ(entiere.statut, statut) << entiere.erreur << entiere.sortie;
    const json document = json::parse(lire(json_("entiere")));
    const json& paire = document.at("resultats")[0].at("exercices").at("digitloop");
    EXPECT_EQ(paire.at("statut"), f.verdict);
    if (*f.fin != '\0') {
        EXPECT_EQ(paire.at("difference").at("candidat").at("fin"), f.fin);
    }

    for (const char* part : {"1/2", "2/2"}) {
        const Issue r = comparer(avec({"--classe", classe_, "--tranche", part, "--json",
                                       json_(std::string("part") + part[0])}));
        ASSERT_LE(r.statut, 1) << r.erreur;
    }
    const std::vector<std::vector<std::string>> fusions = {
        {"--fusionner", json_("entiere"), "--json", json_("seule")},
        {"--fusionner", json_("part1"), json_("part2"), "--json", json_("parts")},
    };
    for (std::vector<std::string> fusion : fusions) {
        const std::string sortie = fusion.back();
        fusion.insert(fusion.end(), {"--classe", classe_});
        const Issue r = comparer(avec(fusion, false));
        EXPECT_EQ(r.statut, statut) << r.erreur;
        EXPECT_EQ(r.sortie, entiere.sortie);
        EXPECT_EQ(sansLesTemps(json::parse(lire(sortie))), sansLesTemps(document));
    }
}

INSTANTIATE_TEST_SUITE_P(ChaqueFin, Fusion, testing::ValuesIn(FINS),
                         [](const testing::TestParamInfo<Fin>& i) {
                             return std::string(i.param.nom);
                         });

}  // namespace
