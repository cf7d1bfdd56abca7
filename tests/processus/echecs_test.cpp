// The programs as processes when the system fails under them: a full disk, an
// input that cannot be read, memory that runs out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "processus.hpp"
#include "programmes_enregistres.hpp"

namespace {

std::string programme(const std::string& nom) {
    return std::string(DOSSIER_PROGRAMMES) + "/" + nom;
}

struct Echec {
    std::string nom;
    std::string programme;
    Conditions conditions;
    std::string erreur;  // the whole of stderr, after the program's name
};

void PrintTo(const Echec& e, std::ostream* os) { *os << e.nom; }

class ProgrammesEchecs : public testing::TestWithParam<Echec> {};

TEST_P(ProgrammesEchecs, StatutTroisEtUneLigne) {
    const Echec& cas = GetParam();
    const Execution e = executer(programme(cas.programme), cas.conditions);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, 3);
    EXPECT_EQ(e.erreur, std::string(cas.programme) + ": " + cas.erreur);
}

Conditions versDisquePlein(std::string entree) {
    Conditions c;
    c.entree = std::move(entree);
    c.fichierSortie = "/dev/full";
    return c;
}

Conditions depuisUnDossier() {
    Conditions c;
    c.fichierEntree = "/";
    return c;
}

// Each tree is printed after each insertion: without a stop at the first
// failed write this input takes minutes.
std::string centMilleValeurs() {
    std::string entree;
    for (int i = 1; i <= 100000; ++i) entree += std::to_string(i) + ' ';
    return entree + "-1";
}

constexpr const char* DISQUE_PLEIN = "erreur d'écriture : No space left on device\n";
constexpr const char* DOSSIER = "erreur de lecture : Is a directory\n";

// Every recorded program, on its first sample with stdout on a full disk, and
// reading a directory; then treedriver on an input that would write for
// minutes.
std::vector<Echec> echecs() {
    std::vector<Echec> liste;
    for (const ProgrammeEnregistre& p : PROGRAMMES_ENREGISTRES) {
        std::string nom = p.nom;
        nom[0] = static_cast<char>(nom[0] - 'a' + 'A');
        liste.push_back(
            {nom + "DisquePlein", p.nom, versDisquePlein(p.exemple), DISQUE_PLEIN});
        liste.push_back({nom + "LitUnDossier", p.nom, depuisUnDossier(), DOSSIER});
    }
    liste.push_back({"TreedriverDisquePleinSArreteTot", "treedriver",
                     versDisquePlein(centMilleValeurs()), DISQUE_PLEIN});
    return liste;
}

INSTANTIATE_TEST_SUITE_P(Executables, ProgrammesEchecs, testing::ValuesIn(echecs()),
                         [](const auto& cas) { return cas.param.nom; });

// An address-space limit cannot hold under the sanitizers' shadow memory or
// under valgrind.
bool limiteMemoirePossible() {
#ifdef SOUS_SANITISEUR
    return false;
#else
    return std::getenv("ENVELOPPE_PROCESSUS") == nullptr;
#endif
}

TEST(ProgrammesMemoire, RunexpandSansMemoireNAbandonnePas) {
    if (!limiteMemoirePossible()) GTEST_SKIP() << "no address-space limit here";
    Conditions c;
    c.entree = std::string(10'000'000, 'a');
    c.limiteMemoireKo = 20 * 1024;
    const Execution e = executer(programme("runexpand"), c);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, 3);
    EXPECT_EQ(e.sortie, "");
    EXPECT_EQ(e.erreur, "runexpand: mémoire épuisée\n");
}

// comparer runs through the same path: its report on a full disk is a
// failure too.
TEST(ProgrammesEchecs, ComparerDisquePlein) {
    Conditions c;
    c.arguments = {"digitloop", "--essais", "5", "--", programme("digitloop")};
    c.fichierSortie = "/dev/full";
    const Execution e = executer(programme("comparer"), c);
    EXPECT_EQ(e.statut, 3);
    EXPECT_EQ(e.erreur, std::string("comparer: ") + DISQUE_PLEIN);
}

}  // namespace
