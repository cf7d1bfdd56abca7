#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "comparer/moteur/ouvrier.hpp"
#include "comparer/moteur/passage.hpp"
#include "comparer/moteur/travail.hpp"

// One run of a pair, on a worker's runner: its input drawn, the model
// played on it, the candidate run on it.

namespace comparer {

// What the runs of an evaluation share, whichever worker makes them: the
// settings, the lock by which a run is made alone, and whether to stop.
struct Terrain {
    const Reglages& reglages;
    bool (*arreter)();
    std::shared_mutex seul;            // held shared by each run, alone by a confirmation
    std::atomic<bool> enEchec{false};  // the system failed a run: no more are made

    bool arret() const { return arreter() || enEchec; }
};

// The model's answer, or nothing when the input is not to be played (the
// model finds it unusable, and such inputs are not asked for).
std::optional<Attendu> jouerLeModele(const Reglages& reglages, const Modele& modele,
                                     const std::string& entree);

// The candidate's run on the worker's runner, or nothing when comparer must
// stop or the runner is gone. seul: no other run at the same time (the
// others wait for it).
std::optional<Execution> lancerLeCandidat(Terrain& terrain, const Travail& travail,
                                          const std::string& entree, Ouvrier& ouvrier,
                                          const lanceur::Identite& identite,
                                          bool seul = false);

// Why the system failed a run: the runner gone, or its own errno.
std::string raisonDeLEchec(const std::optional<Execution>& e, const Ouvrier& ouvrier);

// The run of that rank of the pair: a fixed case (cas holds them), or a
// trial drawn from its own seed; then the candidate on it, a time-out made
// again alone before it counts, unless the candidate's time-outs are known
// already to be its own (confirmer false).
Passage jouerLePassage(Terrain& terrain, const Travail& travail,
                       const std::vector<std::string>& cas, std::uint64_t rang,
                       Ouvrier& ouvrier, const lanceur::Identite& identite,
                       bool confirmer = true);

}  // namespace comparer
