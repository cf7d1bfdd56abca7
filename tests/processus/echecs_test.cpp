// The programs as processes when the system fails under them: a full disk, an
// input that cannot be read, memory that runs out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "processus.hpp"

namespace {

std::string programme(const std::string& nom) {
    return std::string(DOSSIER_PROGRAMMES) + "/" + nom;
}

struct Echec {
    const char* nom;
    const char* programme;
    Conditions conditions;
    std::string erreur;  // the whole of stderr, after the program's name
};

void PrintTo(const Echec& e, std::ostream* os) { *os << e.nom; }

class Echecs : public testing::TestWithParam<Echec> {};

TEST_P(Echecs, StatutTroisEtUneLigne) {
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

INSTANTIATE_TEST_SUITE_P(
    Executables, Echecs,
    testing::Values(
        Echec{"SquarecheckDisquePlein", "squarecheck",
              versDisquePlein("2 7 6 9 5 1 4 3 8"), DISQUE_PLEIN},
        Echec{"NormcheckDisquePlein", "normcheck", versDisquePlein("5 5 5 5 5 5 5 5 5"),
              DISQUE_PLEIN},
        Echec{"RunexpandDisquePlein", "runexpand", versDisquePlein("a3b2c"),
              DISQUE_PLEIN},
        Echec{"StepcalcDisquePlein", "stepcalc", versDisquePlein("2+3*4-5="),
              DISQUE_PLEIN},
        Echec{"DigitloopDisquePlein", "digitloop", versDisquePlein("352"), DISQUE_PLEIN},
        Echec{"PhonecodeDisquePlein", "phonecode", versDisquePlein("Robert\n"),
              DISQUE_PLEIN},
        Echec{"TreedriverDisquePleinSArreteTot", "treedriver",
              versDisquePlein(centMilleValeurs()), DISQUE_PLEIN},
        Echec{"SquarecheckLitUnDossier", "squarecheck", depuisUnDossier(), DOSSIER},
        Echec{"NormcheckLitUnDossier", "normcheck", depuisUnDossier(), DOSSIER},
        Echec{"RunexpandLitUnDossier", "runexpand", depuisUnDossier(), DOSSIER},
        Echec{"StepcalcLitUnDossier", "stepcalc", depuisUnDossier(), DOSSIER},
        Echec{"DigitloopLitUnDossier", "digitloop", depuisUnDossier(), DOSSIER},
        Echec{"PhonecodeLitUnDossier", "phonecode", depuisUnDossier(), DOSSIER},
        Echec{"TreedriverLitUnDossier", "treedriver", depuisUnDossier(), DOSSIER}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// An address-space limit cannot hold under the sanitizers' shadow memory or
// under valgrind.
bool limiteMemoirePossible() {
#ifdef SOUS_SANITISEUR
    return false;
#else
    return std::getenv("ENVELOPPE_PROCESSUS") == nullptr;
#endif
}

TEST(MemoireProcessus, RunexpandSansMemoireNAbandonnePas) {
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

}  // namespace
