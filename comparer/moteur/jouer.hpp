#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comparer/moteur/ouvrier.hpp"
#include "comparer/moteur/passage.hpp"
#include "comparer/moteur/premier_echec.hpp"
#include "comparer/moteur/travail.hpp"

// One run of a pair, on a worker's runner: its input drawn, the model
// played on it, the candidate run on it.

namespace comparer {

// How many times the wall-clock limit a time-out's confirmation gets.
constexpr int CONFIRMATION = 3;

// What the runs of an evaluation share, whichever worker makes them: the
// settings, and whether to stop.
struct Partage {
    const Reglages& reglages;
    bool (*arreter)();
    PremierEchec echec;  // the system failed a run: no more are made

    bool arret() const { return arreter() || echec.survenu(); }
};

// A draw of the generator at size t that is at most maximum bytes long
// (--taille-max bounds every trial): drawn again while it is longer, and
// cut there if it still is after a few draws.
std::string tirerUneEntree(std::string (*generer)(Hasard&, std::size_t), Hasard& hasard,
                           std::size_t t, std::size_t maximum);

// The model's answer, or nothing when the input is not to be played (the
// model finds it unusable, and such inputs are not asked for).
std::optional<Attendu> jouerLeModele(const Reglages& reglages, const Modele& modele,
                                     const std::string& entree);

// The candidate's run on the worker's runner, or nothing when comparer must
// stop or the runner is gone. Of its output, the runner keeps what can
// still be compared with the model's (attendu) and what a report shows.
// delaiFois: the wall-clock limit times that, for a confirmation (the CPU
// time limit stays).
std::optional<Execution> lancerLeCandidat(Partage& partage, const Travail& travail,
                                          const std::string& entree,
                                          const Attendu& attendu, Ouvrier& ouvrier,
                                          const lanceur::Identite& identite,
                                          int delaiFois = 1);

// Why the system failed a run: the runner gone, or its own errno.
std::string raisonDeLEchec(const std::optional<Execution>& e, const Ouvrier& ouvrier);

// The run of that rank of the pair: a fixed case (cas holds them), or a
// trial drawn from its own seed; then the candidate on it. A time-out on the
// wall clock with little CPU used is made again with CONFIRMATION times the
// wall-clock limit before it counts, unless the candidate's time-outs are
// known already to be its own (confirmer false).
Passage jouerLePassage(Partage& partage, const Travail& travail,
                       const std::vector<std::string>& cas, std::uint64_t rang,
                       Ouvrier& ouvrier, const lanceur::Identite& identite,
                       bool confirmer = true);

}  // namespace comparer
