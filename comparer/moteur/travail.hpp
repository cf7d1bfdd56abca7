#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comparer/moteur/modeles.hpp"
#include "lanceur/lanceur.hpp"

// What is tried, and with what: a candidate for an exercise, and the
// settings of every run.

namespace comparer {

constexpr std::uint64_t GRAINE_PAR_DEFAUT = 20261222;
constexpr std::uint64_t ESSAIS_PAR_DEFAUT = 1000;

// What every pair is tried with.
struct Reglages {
    std::uint64_t essais = ESSAIS_PAR_DEFAUT;
    std::uint64_t graine = GRAINE_PAR_DEFAUT;
    bool aussiInutilisables = false;
    std::size_t tailleMax = TAILLE_MAXIMALE;  // of the largest trial, in bytes
    lanceur::Limites limites;
    std::vector<std::string> environnement;  // every variable of a run
    std::string enVigueur;       // the limits and the mode, in the report's words
    bool adressesFixes = false;  // the runs' addresses the same every time, as replayed
    std::string dossierDesEntrees;  // --entrees: where each finding's input goes
};

// One candidate for one exercise.
struct Travail {
    const Modele* modele = nullptr;
    std::vector<std::string> commande;
    // The copy of the solution's folder that each run is made in, the
    // command's words being paths in it; and that folder as the reports
    // name it ("" for the current folder, else ending with a slash).
    std::shared_ptr<const lanceur::Copie> copie;
    std::string dossierMontre;
    std::size_t laisses = 0;  // files of the folder left out of the copy
    // How a person runs it again, when that is not the command itself (a
    // program compiled into a folder that is gone): a command to run first,
    // and the command to feed.
    std::string preparation;
    std::vector<std::string> rejeu;
    // A compiled program's word in the replay's own folder, which
    // preparation makes; empty for any other candidate.
    std::string programmeDuRejeu;
    const std::vector<std::string>& commandeMontree() const {
        return rejeu.empty() ? commande : rejeu;
    }
};

}  // namespace comparer
