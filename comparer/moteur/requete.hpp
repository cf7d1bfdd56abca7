#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/tirage.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/moteur/travail.hpp"

// What the user asked for, as plain data: the command line reads it, and
// the modes and the engine take it from there.

namespace comparer {

// Where the candidate's runs are made.
enum class Isolement {
    automatique,  // in a bwrap sandbox when one can be made, else outside
    exige,        // in a sandbox, or not at all
    aucun,        // outside, as a subreaper
};

// The files that a class's results are written to; empty: not asked for.
struct Fichiers {
    std::string junit;
    std::string json;
    std::string csv;
    std::string html;
    std::string notes;
    std::string retours;  // a folder: one folder of results per learner
    std::string entrees;  // a folder: the smallest input of each finding
    // What stood at those paths when comparer started and was neither
    // absent nor a plain file: a device, a pipe, a link that the caller
    // made (/dev/stdout). That alone is written through; anything else at
    // a path, a link that a candidate put there since, is replaced.
    std::vector<std::pair<dev_t, ino_t>> aTraverser;
};

// The processor cores that this process may run on.
unsigned coeursDisponibles();

// The most workers at once: each has a uid of its own under root.
constexpr std::uint64_t OUVRIERS_MAXIMUM = 128;

struct Requete {
    enum class Mode { candidat, classe, fusion };
    Mode mode = Mode::candidat;
    const Modele* modele = nullptr;      // one candidate: its exercise
    std::vector<std::string> commande;   // and its command
    std::string classe;                  // a class: its folder
    std::vector<std::string> exercices;  // --exercices: those only; empty: all
    std::vector<std::string> parts;      // a merge: the shares' JSON files
    Fichiers fichiers;
    std::string python = "python3";
    std::uint64_t tranche = 1;  // the share K of N
    std::uint64_t tranches = 1;
    // What a learner's exercise needs, with room: a Python interpreter fits
    // in the memory, a deep recursion in the stack, any honest output in
    // the file size; one process suffices, a few more are allowed.
    std::uint64_t essais = ESSAIS_PAR_DEFAUT;
    std::uint64_t graine = GRAINE_PAR_DEFAUT;
    std::uint64_t delaiMs = 2000;
    std::uint64_t delaiCompilationMs = 60000;
    std::uint64_t memoireMio = 512;  // 0: none
    std::uint64_t pileMio = 8;
    std::uint64_t fichierMio = 64;
    std::uint64_t fichiersOuverts = 64;
    std::uint64_t processus = 64;
    bool processusDonne = false;  // --processus given: kept even without a cgroup
    std::uint64_t ouvriers = coeursDisponibles();  // --travaux: runs at once
    Isolement isolement = Isolement::automatique;
    bool aussiInutilisables = false;
    std::uint64_t tailleMax = TAILLE_MAXIMALE;  // --taille-max: the largest trial
    std::vector<std::string> env;               // --env NAME=VALUE, in their order
};

}  // namespace comparer
