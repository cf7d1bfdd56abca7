#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "comparer/atelier.hpp"
#include "comparer/essais.hpp"
#include "comparer/modeles.hpp"
#include "comparer/sorties.hpp"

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
    std::uint64_t essais = 1000;
    std::uint64_t graine = GRAINE_PAR_DEFAUT;
    std::uint64_t delaiMs = 2000;
    std::uint64_t delaiCompilationMs = 60000;
    std::uint64_t memoireMio = 512;  // 0: none
    std::uint64_t pileMio = 8;
    std::uint64_t fichierMio = 64;
    std::uint64_t fichiersOuverts = 64;
    std::uint64_t processus = 64;
    bool processusDonne = false;  // --processus given: kept even without a cgroup
    std::uint64_t travaux = coeursDisponibles();
    Isolement isolement = Isolement::automatique;
    bool aussiInutilisables = false;
    std::vector<std::string> env;  // --env NAME=VALUE, in their order
};

// The most workers at once: each has a uid of its own under root.
constexpr std::uint64_t TRAVAUX_MAXIMUM = 128;

// Reads the command line; on misuse, returns what is wrong, in French.
std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Options& o);

// The most that one run may write on stdout and stderr together.
constexpr std::size_t PLAFOND_SORTIE = std::size_t{64} << 20;

// Where a candidate's run looks for the programs that it names without a
// folder.
constexpr const char* CHEMINS_DES_CANDIDATS = "/usr/local/bin:/usr/bin:/bin";

// The environment of every candidate's run, whoever starts comparer: a
// fixed PATH, the C.UTF-8 locale, HOME and TMPDIR the run's scratch folder
// (/tmp, which is the run's own in the sandbox), then each --env, which
// replaces a variable of the same name.
std::vector<std::string> environnementDesCandidats(const Options& o);

// What the kernel bounds for each worker where a control group can be
// made: one run's memory and processes, with room for the runner and the
// sandbox (a compilation: a compiler's memory).
Borne borneDesTravailleurs(const Options& o, bool compilation);

// The settings of every pair's runs, for that many workers at once.
Reglages reglagesDe(const Options& o, bool isole, unsigned travaux, bool borne = false);

// The limits of a compilation: those of a run, with the compilation's time
// limit and room for a compiler.
lanceur::Limites limitesDeCompilation(const Options& o, unsigned travaux);

// The memory that a run gets at most, in bytes: what is asked for (0: no
// limit), or comparer's own hard limit (ulimit -v) where that is lower,
// which only root may raise.
std::uint64_t memoireAccordee(std::uint64_t octets);

// What --help writes: the usage, the exercises, every option with its
// default, the exit statuses.
void aider(std::ostream& out);

}  // namespace comparer
