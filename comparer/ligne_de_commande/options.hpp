#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "comparer/moteur/essais.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/moteur/ouvrier.hpp"
#include "comparer/sorties/publication.hpp"

namespace comparer {

// comparer's command line.
struct Options {
    enum class Mode { candidat, classe, fusion };
    Mode mode = Mode::candidat;
    const Modele* modele = nullptr;     // one candidate: its exercise
    std::vector<std::string> commande;  // and its command
    std::string classe;                 // a class: its folder
    std::vector<std::string> parts;     // a merge: the shares' JSON files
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

// The most workers at once: each has a uid of its own under root.
constexpr std::uint64_t OUVRIERS_MAXIMUM = 128;

// Reads the command line; on misuse, returns what is wrong, in French.
std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Options& o);

// What --help writes: the usage, the exercises, every option with its
// default, the exit statuses.
void aider(std::ostream& out);

}  // namespace comparer
