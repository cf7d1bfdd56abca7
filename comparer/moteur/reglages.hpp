#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "comparer/moteur/evaluation.hpp"
#include "comparer/moteur/ouvrier.hpp"
#include "comparer/moteur/requete.hpp"

// What the options give the runs: their limits, their environment, what
// the kernel bounds for each worker, and the line that says it all.

namespace comparer {

// Without a control group a run's memory is bounded only per process, so
// the processes that it may have multiply it: unless asked for, it gets as
// few as a solution needs. Under root only, where the process limit is the
// run's own; as another user it is the user's, shared with everything else
// the user runs, and fewer would fail forks that have nothing to do with
// the run.
constexpr std::uint64_t PROCESSUS_SANS_CGROUP = 8;

// Where a candidate's run looks for the programs that it names without a
// folder.
constexpr const char* CHEMINS_DES_CANDIDATS = "/usr/local/bin:/usr/bin:/bin";

// The environment of every candidate's run, whoever starts comparer: a
// fixed PATH, the C.UTF-8 locale, HOME and TMPDIR /tmp (for which the runner
// puts a new folder of the run's own), Python's user site ignored, then each
// --env, which replaces a variable of the same name.
std::vector<std::string> environnementDesCandidats(const Requete& o);

// What the kernel bounds for each worker where a control group can be
// made: one run's memory and processes, with room for the runner and the
// sandbox (a compilation: a compiler's memory).
Borne borneDesTravailleurs(const Requete& o, bool compilation);

// The settings of every pair's runs, for that many workers at once.
Reglages reglagesDe(const Requete& o, bool isole, unsigned ouvriers, bool borne = false);

// The limits of a compilation: those of a run, with the compilation's time
// limit and room for a compiler.
lanceur::Limites limitesDeCompilation(const Requete& o, unsigned ouvriers);

// The memory that a run gets at most, in bytes: what is asked for (0: no
// limit), or comparer's own hard limit (ulimit -v) where that is lower,
// which only root may raise.
std::uint64_t memoireAccordee(std::uint64_t octets);

}  // namespace comparer
