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
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;

using appel::comparer;
using appel::Issue;
namespace fs = std::filesystem;
using appel::sansLesTemps;
using nlohmann::json;

// The process id in the path keeps two runs of this program at the same time from removing each
// other's folders, since the fixture below clears its own before and after each test.
const std::string ICI_FUSION =
    std::string(DOSSIER_CLASSES) + "/fusion-" + std::to_string(getpid());

// A learner's digitloop, and what the grid and the JSON say of it.
struct Fin {
    // Serves as the case's folder, under which SetUp and TearDown remove everything, and as the
    // end of the GoogleTest name. It must therefore be unique and hold only ASCII letters, digits
    // or underscores: "delai" here, though the verdict is "délai".
    const char* nom;
    const char* fichier;  // in the learner's folder; empty: nothing handed in
    std::string contenu;  // its text, or the path of a file to copy
    bool copie;           // contenu is a path, copied as a learner's program
    // Compared with the JSON's statut as well; "ok" and "absent" are the two words for which the
    // test expects exit status 0.
    const char* verdict;  // the grid's word
    const char* fin;      // difference.candidat.fin; empty: no difference
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Fin& f, std::ostream* os) { *os << f.nom; }

// Must stay above FINS, which reads it during dynamic initialization: within one source file,
// globals are initialized in the order they are defined.
const std::string CANDIDATS = DOSSIER_CANDIDATS;

// One test per row. "compilation" lacks a semicolon and "lancement" names an interpreter that does
// not exist: neither solution ever runs, so there is no difference to look at and fin is empty.
// "statut" ends normally, and only its output is wrong.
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

// Gives each case a class of a single learner, "eleve", in a folder of its own, so that the grid
// and the JSON hold one solution's outcome and nothing else.
class Fusion : public testing::TestWithParam<Fin> {
  protected:
    void SetUp() override {
        const Fin& f = GetParam();
        dossier_ = ICI_FUSION + "/" + f.nom;
        classe_ = dossier_ + "/classe";
        // A failed or killed run may have left a folder under a process id that has since been
        // reused; a stale solution there would change the verdict.
        fs::remove_all(dossier_);
        // The learner's folder is made even when nothing is handed in, so that "absent" is a
        // verdict on a listed learner rather than an empty class.
        fs::create_directories(classe_ + "/eleve");
        const std::string solution = classe_ + "/eleve/" + f.fichier;
        if (f.copie) {
            appel::copierCommeUnEleve(f.contenu, solution);
        } else if (*f.fichier != '\0') {
            // The stream is a temporary, closed at the end of this statement: the text is on file
            // before comparer reads it, and no descriptor open for writing stops the file from
            // being executed.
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
        // Recognized by the expected end, not by the case's name: a new row whose fin is "délai"
        // gets the short limit without any change here.
        const bool sansFin = std::string(GetParam().fin) == "délai";
        // The whole, both shares and the merges of one case all go through here and get the same
        // limit; shares graded under different limits are refused, as the last test of the file
        // checks.
        arguments.insert(arguments.end(), {"--delai", sansFin ? "300" : "2000"});
        if (noter) arguments.insert(arguments.end(), {"--essais", "3"});
        return arguments;
    }
    // The trailing underscore keeps this member from hiding the type json inside the class.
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
    // With one solution in the class, its verdict alone decides the status: 1 for "délai" or "ne
    // compile pas", for example, 0 for "absent", which is no failure.
    const int statut =
        std::string(f.verdict) == "ok" || std::string(f.verdict) == "absent" ? 0 : 1;
    ASSERT_EQ(entiere.statut, statut) << entiere.erreur << entiere.sortie;
    const json document = json::parse(lire(json_("entiere")));
    // A reference into document, which must outlive it. Index 0 is enough, as the class has one
    // learner.
    const json& paire = document.at("resultats")[0].at("exercices").at("digitloop");
    EXPECT_EQ(paire.at("statut"), f.verdict);
    // A case without a fin had no run to compare, or no difference, so the field is not looked
    // into.
    if (*f.fin != '\0') {
        EXPECT_EQ(paire.at("difference").at("candidat").at("fin"), f.fin);
    }

    // The first character of "1/2" or "2/2" names the file: part1.json, then part2.json.
    for (const char* part : {"1/2", "2/2"}) {
        const Issue r = comparer(avec({"--classe", classe_, "--tranche", part, "--json",
                                       json_(std::string("part") + part[0])}));
        // The learner's only solution falls in one of the two shares, so a failing case may give 1
        // for one share and 0 for the other; a status above 1 means that the share was not graded.
        ASSERT_LE(r.statut, 1) << r.erreur;
    }
    const std::vector<std::vector<std::string>> fusions = {
        {"--fusionner", json_("entiere"), "--json", json_("seule")},
        {"--fusionner", json_("part1"), json_("part2"), "--json", json_("parts")},
    };
    for (std::vector<std::string> fusion : fusions) {
        // Each list ends with the path of its JSON, which must be taken before the next line
        // appends more arguments. The loop variable is a copy for the same reason: the list is
        // const and the copy grows.
        const std::string sortie = fusion.back();
        fusion.insert(fusion.end(), {"--classe", classe_});
        // Passing false leaves out --essais, since a merge makes no trials of its own.
        const Issue r = comparer(avec(fusion, false));
        EXPECT_EQ(r.statut, statut) << r.erreur;
        EXPECT_EQ(r.sortie, entiere.sortie);
        // The durations are set aside on both sides; all else that the grading wrote must come
        // back from the merge unchanged.
        EXPECT_EQ(sansLesTemps(json::parse(lire(sortie))), sansLesTemps(document));
    }
}

INSTANTIATE_TEST_SUITE_P(ChaqueFin, Fusion, testing::ValuesIn(FINS),
                         [](const testing::TestParamInfo<Fin>& i) {
                             return std::string(i.param.nom);
                         });

// The same round trip on the fixture's full class, with several learners: the reference is the
// grading that the fixture already holds, so only the shares are graded here.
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

// Grades real shares, derives from share 1 a series of copies with one inconsistency each, then
// merges the combinations listed in refus and expects each to be refused with its own message.
TEST_F(Classe, UneFusionRefuseCeQuiNeFaitPasUneClasse) {
    for (const char* part : {"1/2", "2/2"})
        noter({"--tranche", part}, std::string("part") + part[0]);
    // These three are sound shares by themselves; they are refused only beside a share graded with
    // another seed, limit or list of exercises.
    noter({"--tranche", "1/2", "--graine", "7"}, "autre");
    noter({"--tranche", "2/2", "--delai", "500"}, "lente");
    noter({"--tranche", "2/2", "--exercices", "digitloop,runexpand"}, "deux-exercices");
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
             // A copy of a real result under a new name: its pairs are well formed, and only the
             // learner's absence from "eleves" sets it apart.
             json intrus = j["resultats"][0];
             intrus["eleve"] = "intrus";
             j["resultats"].push_back(intrus);
         }},
        {"huitieme-exercice",
         [](json& j) {
             json& exercices = j["resultats"][0]["exercices"];
             // The value comes from a real pair, so the unknown name is the only thing to refuse.
             exercices["sudoku"] = exercices.begin().value();
         }},
        {"cas-sans-fin",
         [](json& j) {
             // A well-formed JSON number that no 64-bit integer can hold: it parses, and must be
             // refused by the field's bounds.
             j["resultats"][0]["exercices"]["digitloop"]["cas_fixes"] = 1e300;
         }},
        {"autres-essais", [](json& j) { j["essais"] = j["essais"].get<long>() + 1; }},
        {"trois-parts",
         [](json& j) {
             // Possible in itself, unlike 3/2 or 1/0, but at odds with share 2, which counts two
             // shares.
             j["tranche"] = {1, 3};
         }},
        // The last learner renamed, whose pairs are in the other share.
        {"autre-classe", [](json& j) { j["eleves"].back() = "intrus"; }},
        // Every pair in share 1 of 1, one short of the class.
        {"une-part-courte",
         [](json& j) {
             j["tranche"] = {1, 1};
             j["eleves"].erase(j["eleves"].size() - 1);
         }},
        {"sans-decoupage", [](json& j) { j.erase("decoupage"); }},
        {"autre-decoupage", [](json& j) { j["decoupage"]["regle"] = "au hasard"; }},
        // The share's last pair gone from its results and its range: each
        // share is whole, and a pair is missing between them.
        {"une-paire-de-moins",
         [](json& j) {
             json& exercices = j["resultats"].back()["exercices"];
             // Walks comparer's order backwards, because the keys of a JSON object are sorted by
             // name and its last key need not be the last pair. erase returns 1 for the first
             // exercise that this learner has in the share, and the loop stops there.
             for (auto e = j["exercices"].rbegin(); e != j["exercices"].rend(); ++e) {
                 if (exercices.erase(e->get<std::string>()) == 1) break;
             }
             // A learner left without pairs must go too, or the share would no longer match its
             // range; the reference exercices is not used after this.
             if (exercices.empty()) j["resultats"].erase(j["resultats"].size() - 1);
             j["decoupage"]["paires"][1] = j["decoupage"]["paires"][1].get<long>() - 1;
         }},
        {"exercice-etranger",
         [](json& j) {
             // Copied as a string, because the next line overwrites the element it came from.
             const std::string dernier = j["exercices"].back();
             j["exercices"].back() = "sudoku";
             for (json& r : j["resultats"]) {
                 // The cut may fall inside a learner's row, so some results lack this exercise;
                 // operator[] would then insert a null pair.
                 if (!r["exercices"].contains(dernier)) continue;
                 r["exercices"]["sudoku"] = r["exercices"][dernier];
                 r["exercices"].erase(dernier);
             }
         }},
        {"six-exercices",
         [](json& j) {
             const std::string dernier = j["exercices"].back();
             j["exercices"].erase(j["exercices"].size() - 1);
             // Erasing an absent key does nothing, so no test is needed here. The range in
             // "decoupage" stays as cut for seven exercises, hence the refusal.
             for (json& r : j["resultats"]) r["exercices"].erase(dernier);
         }},
    };
    // The name given to each edit becomes the file name that the rows of refus cite, so the two
    // lists must change together.
    for (const auto& [nom, retouche] : retouches)
        retoucher(part1, ICI + "/" + nom + ".json", retouche);
    // Nested 100 deep, where a share nests six: never read whole.
    ecrire(ICI + "/profonde.json", std::string(100, '[') + std::string(100, ']'));
    const std::vector<Refus> refus = {
        {"manquante", {"part1"}, "comparer: part 2/2 manquante\n"},
        {"en double", {"part1", "part2", "part1"}, "en double"},
        {"autre graine", {"part2", "autre"}, "n'ont pas la même graine"},
        {"pas du JSON", {"part1.csv"}, "illisible"},
        {"autres essais",
         {"part2", "autres-essais.json"},
         "n'ont pas le même nombre d'essais\n"},
        {"autant de parts",
         {"part2", "trois-parts.json"},
         "n'ont pas le même nombre de parts\n"},
        {"une autre classe",
         {"part2", "autre-classe.json"},
         "ne sont pas de la même classe\n"},
        {"la dernière part finit tôt",
         {"une-part-courte.json"},
         "comparer: la dernière part finit à la paire "},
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
        {"un exercice de moins, ses paires de sept",
         {"six-exercices.json", "part2"},
         "des résultats qui ne sont pas ceux de sa part 1/2\n"},
        {"un exercice qui n'est pas de comparer",
         {"exercice-etranger.json", "part2"},
         "d'autres exercices que ceux de comparer\n"},
        {"une part d'autres exercices",
         {"part1", "deux-exercices"},
         "n'ont pas les mêmes exercices\n"},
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
        // A part is written in one of three ways: "/dev/zero" is taken as it is, "part1" has no
        // dot and goes through fichier as JSON, and "un-intrus.json" is a file directly under ICI.
        for (const std::string& p : f.parts)
            arguments.push_back(p[0] == '/'                        ? p
                                : p.find('.') == std::string::npos ? fichier(p, "json")
                                                                   : ICI + "/" + p);
        const Issue r = comparer(arguments);
        // Status 2 tells a refusal from a class with failures, which gives 1, and the empty output
        // shows that no partial grid was printed before it. These are EXPECTs, so one bad row does
        // not hide the next.
        EXPECT_EQ(r.statut, 2) << f.nom;
        EXPECT_EQ(r.sortie, "") << f.nom;
        EXPECT_TRUE(commun::estUnRapport(r.erreur, comparer::NOM)) << f.nom;
        EXPECT_NE(r.erreur.find(f.message), std::string::npos)
            << f.nom << ": " << r.erreur;
    }
}

}  // namespace
