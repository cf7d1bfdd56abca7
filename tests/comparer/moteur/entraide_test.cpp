#include "comparer/moteur/entraide.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using comparer::Entraide;
using comparer::Ouvrier;

// Workers 1 to n - 1 arrive, help, and leave; worker 0 hands out one lot of
// runs of 20 ms each, decided once `decidee` runs from the first are made.
// What the lot made: by whom, and how many.
struct Bilan {
    std::set<const Ouvrier*> par;
    std::vector<bool> faites;
    std::size_t faitesAuRetour = 0;
};

Bilan unLot(unsigned ouvriers, std::size_t runs, std::size_t decidee) {
    Entraide entraide;
    std::vector<std::unique_ptr<Ouvrier>> lesOuvriers;
    for (unsigned n = 0; n < ouvriers; ++n)
        lesOuvriers.push_back(std::make_unique<Ouvrier>(n + 1));
    Bilan bilan;
    bilan.faites.assign(runs, false);
    std::mutex verrou;
    const lanceur::Identite identite{};
    const Entraide::Faire faire = [&](std::size_t k, Ouvrier& o,
                                      const lanceur::Identite&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::lock_guard<std::mutex> garde(verrou);
        bilan.par.insert(&o);
        bilan.faites[k] = true;
    };
    const Entraide::Decide decide = [&](std::size_t duDebut) {
        return duDebut >= decidee;
    };
    // Every worker arrives before any leaves, as they do once their runners
    // are up.
    for (unsigned n = 0; n < ouvriers; ++n) entraide.arriver();
    std::vector<std::thread> aides;
    for (unsigned n = 1; n < ouvriers; ++n)
        aides.emplace_back([&, n] { entraide.aider(*lesOuvriers[n], identite); });
    entraide.enLot(runs, faire, decide, *lesOuvriers[0], identite);
    {
        const std::lock_guard<std::mutex> garde(verrou);
        for (const bool f : bilan.faites) bilan.faitesAuRetour += f ? 1 : 0;
    }
    entraide.aider(*lesOuvriers[0], identite);
    for (std::thread& t : aides) t.join();
    return bilan;
}

// The idle workers make the lot's runs beside the one that hands it out,
// which returns once all are made.
TEST(ComparerEntraide, LesOuvriersLibresFontLesExecutionsDuLot) {
    const Bilan b = unLot(4, 12, 12);
    EXPECT_EQ(b.faitesAuRetour, 12u);
    EXPECT_GE(b.par.size(), 2u);
}

// A worker alone makes its lot itself, and stops at the run that decides
// it; with helpers, the runs from the first up to it are all made, and
// only a few past it, those that the workers took meanwhile.
TEST(ComparerEntraide, UnLotDecideNEnDistribuePlus) {
    const Bilan seul = unLot(1, 10, 3);
    EXPECT_EQ(seul.faitesAuRetour, 3u);
    EXPECT_EQ(seul.par.size(), 1u);
    const Bilan aide = unLot(4, 40, 3);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(aide.faites[k]) << k;
    EXPECT_LT(aide.faitesAuRetour, 20u);
}

}  // namespace

namespace {

// What a run threw, on whichever worker, is thrown again where the lot was
// handed out; and a worker that leaves on it does not keep the helpers
// waiting for lots it will never hand out.
TEST(ComparerEntraide, CeQuUneExecutionLanceRevientAuLot) {
    Entraide entraide;
    std::vector<std::unique_ptr<Ouvrier>> ouvriers;
    for (unsigned n = 0; n < 3; ++n) ouvriers.push_back(std::make_unique<Ouvrier>(n + 1));
    for (int n = 0; n < 3; ++n) entraide.arriver();
    const lanceur::Identite identite{};
    std::vector<std::thread> aides;
    for (unsigned n = 1; n < 3; ++n)
        aides.emplace_back([&, n] { entraide.aider(*ouvriers[n], identite); });
    const Entraide::Faire faire = [](std::size_t k, Ouvrier&, const lanceur::Identite&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (k == 5) throw std::runtime_error("plus de mémoire");
    };
    const Entraide::Decide jamais = [](std::size_t) { return false; };
    EXPECT_THROW(entraide.enLot(12, faire, jamais, *ouvriers[0], identite),
                 std::runtime_error);
    entraide.partir();
    for (std::thread& t : aides) t.join();
}

}  // namespace
