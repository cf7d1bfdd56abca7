#include "comparer/moteur/ordonnancement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using comparer::Ordonnancement;
using comparer::Passage;
using comparer::Tache;

// What each run of a pair gives, rank by rank: a (agrees), n (input not
// played), d (differs), l (cannot start).
Passage::Issue issueDe(char c) {
    switch (c) {
        case 'n': return Passage::Issue::nonJoue;
        case 'd': return Passage::Issue::difference;
        case 'l': return Passage::Issue::lancementImpossible;
        default: return Passage::Issue::accord;
    }
}

struct Paire {
    std::string runs;  // one letter per rank
    std::uint64_t fixes;
    bool trouvee;
    std::uint64_t rang;  // of the finding
    long casJoues;
    long essaisJoues;
};

struct Cas {
    const char* nom;
    std::vector<Paire> paires;
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

// What the workers saw of one schedule: each pair decided once, its
// decision, and the ranks handed out.
struct Deroulement {
    std::vector<int> decidees;
    std::vector<comparer::Decision> decisions;
    std::vector<std::vector<std::uint64_t>> distribues;
};

// Plays the pairs with that many workers, in the order that the seed
// chooses: at each step one worker takes a run, or one run in progress is
// given back, its passage carrying the rank in its input.
Deroulement derouler(const std::vector<Paire>& paires, unsigned ouvriers,
                     std::uint64_t graine) {
    std::vector<std::uint64_t> runs;
    std::vector<std::uint64_t> fixes;
    for (const Paire& p : paires) {
        runs.push_back(p.runs.size());
        fixes.push_back(p.fixes);
    }
    Ordonnancement o(runs, fixes);
    Deroulement d;
    d.decidees.assign(paires.size(), 0);
    d.decisions.resize(paires.size());
    d.distribues.resize(paires.size());
    std::mt19937_64 hasard(graine);
    std::vector<Tache> enCours;
    bool epuise = false;
    while (!epuise || !enCours.empty()) {
        const bool prendre = !epuise && enCours.size() < ouvriers &&
                             (enCours.empty() || hasard() % 2 == 0);
        if (prendre) {
            const std::optional<Tache> t = o.prendre();
            if (!t) {
                epuise = true;
                continue;
            }
            d.distribues[t->paire].push_back(t->rang);
            enCours.push_back(*t);
            continue;
        }
        const std::size_t k = hasard() % enCours.size();
        const Tache t = enCours[k];
        enCours.erase(enCours.begin() + static_cast<std::ptrdiff_t>(k));
        Passage passage;
        passage.issue = issueDe(paires[t.paire].runs[t.rang]);
        passage.entree = std::to_string(t.rang);
        if (o.rendre(t, passage, 1.0)) {
            ++d.decidees[t.paire];
            d.decisions[t.paire] = o.decision(t.paire);
            o.finir(t.paire, 0);
        }
        // A worker that is free again may find more to take.
        epuise = false;
    }
    return d;
}

class Regles : public testing::TestWithParam<Cas> {};

// Whatever the number of workers and the order in which runs come back,
// each pair is decided once, on its lowest-ranked run that differs, with
// the same counts of what was played before it (refused inputs aside); no
// run past a finding is handed out once it is known.
TEST_P(Regles, LaMemeDecisionDansTousLesOrdres) {
    const Cas& cas = GetParam();
    for (const unsigned ouvriers : {1U, 2U, 3U, 8U}) {
        for (std::uint64_t graine = 0; graine < 300; ++graine) {
            const Deroulement d = derouler(cas.paires, ouvriers, graine);
            for (std::size_t i = 0; i < cas.paires.size(); ++i) {
                const Paire& p = cas.paires[i];
                const comparer::Decision& decision = d.decisions[i];
                SCOPED_TRACE(testing::Message() << "paire " << i << ", " << ouvriers
                                                << " ouvriers, graine " << graine);
                ASSERT_EQ(d.decidees[i], 1);
                EXPECT_EQ(decision.trouvee, p.trouvee);
                if (p.trouvee) {
                    EXPECT_EQ(decision.rang, p.rang);
                    EXPECT_EQ(decision.passage.entree, std::to_string(p.rang));
                }
                EXPECT_EQ(decision.casJoues, p.casJoues);
                EXPECT_EQ(decision.essaisJoues, p.essaisJoues);
                // One worker alone never goes past the finding.
                if (ouvriers == 1) {
                    EXPECT_EQ(d.distribues[i].size(),
                              p.trouvee ? p.rang + 1 : p.runs.size());
                }
                for (std::size_t k = 0; k < d.distribues[i].size(); ++k)
                    EXPECT_EQ(d.distribues[i][k], k);  // in rank order
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ordonnancement, Regles,
    testing::Values(Cas{"ToutConcorde", {{"aaaaaa", 2, false, 0, 2, 4}}},
                    Cas{"PremierCasFixe", {{"daaaaa", 2, true, 0, 0, 0}}},
                    Cas{"LePlusBasGagne", {{"aaadaddd", 3, true, 3, 3, 0}}},
                    Cas{"UnEssai", {{"aaaaaadad", 2, true, 6, 2, 4}}},
                    Cas{"RefusesNonComptes", {{"anaannad", 3, true, 7, 2, 2}}},
                    Cas{"ToutRefuse", {{"nnnn", 1, false, 0, 0, 0}}},
                    Cas{"LancementImpossible", {{"aalad", 2, true, 2, 2, 0}}},
                    Cas{"SansCasFixe", {{"aada", 0, true, 2, 0, 2}}},
                    Cas{"PlusieursPaires",
                        {{"aada", 1, true, 2, 1, 1},
                         {"aaaa", 2, false, 0, 2, 2},
                         {"da", 1, true, 0, 0, 0},
                         {"anad", 2, true, 3, 1, 1}}}),
    [](const testing::TestParamInfo<Cas>& cas) { return std::string(cas.param.nom); });

// The pairs are handed out in their order: a pair's runs all go out before
// the next pair's first.
TEST(Ordonnancement, LesPairesDansLeurOrdre) {
    Ordonnancement o({3, 2}, {1, 1});
    std::vector<std::pair<std::size_t, std::uint64_t>> vus;
    while (const auto t = o.prendre()) vus.emplace_back(t->paire, t->rang);
    const std::vector<std::pair<std::size_t, std::uint64_t>> attendus = {
        {0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    EXPECT_EQ(vus, attendus);
}

// A failure of the system stops the handing out, and its first reason
// stays.
TEST(Ordonnancement, UnEchecArreteTout) {
    Ordonnancement o({5}, {1});
    const auto t = o.prendre();
    ASSERT_TRUE(t);
    Passage echec;
    echec.issue = Passage::Issue::echec;
    echec.echec = "premier";
    EXPECT_FALSE(o.rendre(*t, echec, 0));
    o.echouer("second");
    EXPECT_FALSE(o.prendre());
    EXPECT_EQ(o.echec(), "premier");
}

// The progress counts each run, each trial and each pair finished.
TEST(Ordonnancement, LAvancement) {
    comparer::Avancement vu;
    Ordonnancement o({3}, {1}, [&](const comparer::Avancement& a) { vu = a; });
    bool decidee = false;
    while (const auto t = o.prendre()) decidee = o.rendre(*t, Passage{}, 0.5);
    ASSERT_TRUE(decidee);
    EXPECT_EQ(vu.executions, 3U);
    EXPECT_EQ(vu.essaisFaits, 2U);
    EXPECT_EQ(vu.pairesFinies, 0U);
    EXPECT_DOUBLE_EQ(o.finir(0, 1.0), 2.5);
    EXPECT_EQ(vu.pairesFinies, 1U);
    EXPECT_EQ(vu.paires, 1U);
}

}  // namespace
