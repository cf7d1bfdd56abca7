#include "comparer/classe/tranches.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

using comparer::bornesDeLaTranche;
using Bornes = std::pair<std::size_t, std::size_t>;

struct Cas {
    const char* nom;
    std::vector<std::uint64_t> couts;  // each pair's, in the grid's order
    std::vector<Bornes> parts;         // each share's pairs
};

class Tranches : public testing::TestWithParam<Cas> {};

TEST_P(Tranches, LesPairesDeChaquePart) {
    const Cas& c = GetParam();
    const std::uint64_t n = c.parts.size();
    for (std::uint64_t k = 1; k <= n; ++k)
        EXPECT_EQ(bornesDeLaTranche(c.couts, k, n), c.parts[k - 1]) << "part " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tranches,
    testing::Values(
        Cas{"CoutsEgaux", {5, 5, 5, 5, 5, 5, 5, 5}, {{0, 2}, {2, 4}, {4, 6}, {6, 8}}},
        // Python's pairs first: its shares hold fewer pairs.
        Cas{"LesLourdesDAbord",
            {30, 30, 30, 30, 1, 1, 1, 1, 1, 1, 1, 1},
            {{0, 2}, {2, 12}}},
        // Absent pairs weigh nothing: each share gets two solutions.
        Cas{"AvecDesAbsentes", {0, 0, 10, 10, 0, 0, 10, 10}, {{0, 4}, {4, 8}}},
        Cas{"ToutesAbsentes", {0, 0, 0, 0, 0, 0}, {{0, 2}, {2, 4}, {4, 6}}},
        // More shares than pairs: some shares are empty, none overlaps.
        Cas{"PlusDePartsQueDePaires", {1, 1}, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
        Cas{"UneSeulePart", {3, 0, 7}, {{0, 3}}}),
    [](const testing::TestParamInfo<Cas>& i) { return i.param.nom; });

// Whatever the costs, the shares follow each other from the first pair to
// the last, and none holds more than its part of the work and one pair.
TEST(TranchesAuHasard, SeSuiventEtSEquilibrent) {
    std::mt19937_64 hasard(7);
    for (int essai = 0; essai < 200; ++essai) {
        std::vector<std::uint64_t> couts(hasard() % 60);
        std::uint64_t total = 0;
        std::uint64_t plusLourde = 0;
        for (std::uint64_t& c : couts) {
            c = hasard() % 4 == 0 ? 0 : hasard() % 1000;
            total += c;
            plusLourde = std::max(plusLourde, c);
        }
        const std::uint64_t n = 1 + hasard() % 8;
        std::size_t suivante = 0;
        for (std::uint64_t k = 1; k <= n; ++k) {
            const auto [debut, fin] = bornesDeLaTranche(couts, k, n);
            ASSERT_EQ(debut, suivante) << "essai " << essai << ", part " << k;
            ASSERT_LE(debut, fin);
            std::uint64_t travail = 0;
            for (std::size_t i = debut; i < fin; ++i) travail += couts[i];
            if (total > 0) {
                EXPECT_LE(travail, total / n + plusLourde + 1) << "essai " << essai;
            }
            suivante = fin;
        }
        EXPECT_EQ(suivante, couts.size()) << "essai " << essai;
    }
}

// A class of millions of trials for each of many pairs: no product overflows.
TEST(TranchesAuHasard, DesCoutsEnormes) {
    const std::vector<std::uint64_t> couts(1000, std::uint64_t{30'000'000'000});
    EXPECT_EQ(bornesDeLaTranche(couts, 2, 4), (Bornes{250, 500}));
    // The last pair's middle is at 99.95 % of the work.
    EXPECT_EQ(bornesDeLaTranche(couts, 999'501, 1'000'000), (Bornes{999, 1000}));
    EXPECT_EQ(bornesDeLaTranche(couts, 1'000'000, 1'000'000), (Bornes{1000, 1000}));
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

}  // namespace
