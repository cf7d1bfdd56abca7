#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/moteur/equipe.hpp"
#include "comparer/moteur/ordonnancement.hpp"
#include "comparer/moteur/travail.hpp"

// The runs of candidates against the models, spread over the workers of an
// Equipe: the unit of comparer, for one candidate as for a whole class.

namespace comparer {

// What a whole evaluation gave: a Bilan per Travail, in their order, unless
// the system failed (a runner gone, a run that could not be set up) or a
// signal asked comparer to stop.
struct Evaluation {
    std::vector<Bilan> bilans;
    std::string echec;  // why the system failed; empty when it did not
    bool interrompu = false;
};

// Runs each travail's fixed cases, then its random trials, as many at once
// as the equipe has workers, across pairs and across one pair's trials. The
// finding of a pair is its lowest-numbered run that differs, whatever
// finished first, shrunk while the same kind of difference stays; trial n
// draws from a generator seeded by (graine, n) alone. So the result is the
// same for any number of workers, but for verdicts at the time limit.
// conclure, when given, is called on each Bilan by the worker that made it,
// as soon as it is made, with its place among the candidates: a class
// writes its report there, and keeps only what the reports need of the
// runs.
Evaluation evaluer(const std::vector<Travail>& candidats, const Reglages& reglages,
                   Equipe& equipe, bool (*arreter)(),
                   const std::function<void(const Avancement&)>& avancer = {},
                   const std::function<void(Bilan&, std::size_t)>& conclure = {});

// Each travail run on each of its inputs, as many runs at once as the
// equipe has workers: for each, whether the candidate differs from the
// model there. A time-out counts once confirmed, but for a travail whose
// time-out was confirmed already (enDelai): one that stops at the limit on
// every input is not made again on each. avancer is told of each run made
// and of the runs in all. Nothing when the system failed, with why in
// echec, or when comparer must stop.
std::optional<std::vector<std::vector<bool>>> essayerLesEntrees(
    const std::vector<Travail>& candidats,
    const std::vector<std::vector<std::string>>& entrees,
    const std::vector<bool>& enDelai, const Reglages& reglages, Equipe& equipe,
    bool (*arreter)(), std::string& echec,
    const std::function<void(std::size_t faites, std::size_t toutes)>& avancer = {});

}  // namespace comparer
