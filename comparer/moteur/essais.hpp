#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/moteur/equipe.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/moteur/ordonnancement.hpp"

// The runs of candidates against the models, spread over the workers of an
// Equipe: the unit of comparer, for one candidate as for a whole class.

namespace comparer {

constexpr std::uint64_t GRAINE_PAR_DEFAUT = 20261222;
constexpr std::uint64_t ESSAIS_PAR_DEFAUT = 1000;

// What every pair is tried with.
struct Reglages {
    std::uint64_t essais = ESSAIS_PAR_DEFAUT;
    std::uint64_t graine = GRAINE_PAR_DEFAUT;
    bool aussiInutilisables = false;
    lanceur::Limites limites;
    std::vector<std::string> environnement;  // every variable of a run
    std::string enVigueur;  // the limits and the mode, in the report's words
};

// One candidate for one exercise.
struct Travail {
    const Modele* modele = nullptr;
    std::vector<std::string> commande;
    // How a person runs it again, when that is not the command itself (a
    // program compiled into a folder that is gone): a command to run first,
    // and the command to feed.
    std::string preparation;
    std::vector<std::string> rejeu;
    const std::vector<std::string>& commandeMontree() const {
        return rejeu.empty() ? commande : rejeu;
    }
};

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
Evaluation evaluer(const std::vector<Travail>& travaux, const Reglages& reglages,
                   Equipe& equipe, bool (*arreter)(),
                   const std::function<void(const Avancement&)>& avancer = {});

}  // namespace comparer
