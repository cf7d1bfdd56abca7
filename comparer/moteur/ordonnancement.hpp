#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comparer/moteur/passage.hpp"

namespace comparer {

// How far the executions are, for a progress line.
struct Avancement {
    std::size_t pairesFinies = 0;
    std::size_t paires = 0;
    std::uint64_t essaisFaits = 0;            // random trials run, in all
    std::uint64_t executions = 0;             // executions of candidates, in all
    std::size_t enReduction = 0;              // findings being shrunk now
    std::uint64_t executionsDeReduction = 0;  // their executions so far
};

// One run to make: the pair, and the run's rank among the pair's, its fixed
// cases first, then its trials.
struct Tache {
    std::size_t paire = 0;
    std::uint64_t rang = 0;
};

// What the executions of one pair decided.
struct Decision {
    bool trouvee = false;    // a run differed (or could not start)
    std::uint64_t rang = 0;  // the lowest such run
    Passage passage;         // and what it gave
    long casJoues = 0;       // fixed cases played before it
    long essaisJoues = 0;    // trials played before it
    double secondes = 0;     // the time its executions took, in all
};

// Which executions are made, in which order, and what they decide: the executions are
// handed out pair after pair, rank after rank, to whichever worker asks;
// the finding of a pair is its lowest-ranked run that differs, whatever
// finished first, and a pair is decided once every lower rank is done. No
// run beyond a pair's finding is handed out, and those already out do not
// count, so that what is decided is the same for any number of workers.
// It starts no process and reads no clock; every member is safe to call
// from several threads at once.
class Ordonnancement {
  public:
    // executions[i]: how many executions pair i has; fixes[i]: how many of them are
    // fixed cases. avancer, when given, is told of every run and every
    // pair finished, under the lock.
    Ordonnancement(std::vector<std::uint64_t> executions,
                   std::vector<std::uint64_t> fixes,
                   std::function<void(const Avancement&)> avancer = {});

    // The next run to make, or nothing when none is left to hand out, or
    // when the system failed.
    std::optional<Tache> prendre();

    // Records what a run gave, and the seconds it took. True when its pair
    // is now decided: the caller then finishes it, once, and says so with
    // finir().
    bool rendre(const Tache& tache, Passage passage, double secondes);

    // The pair's decision, once rendre() said it was decided; its time
    // is the one that finir() gives.
    const Decision& decision(std::size_t paire) const { return paires_[paire].decision; }

    // A decided pair's finding is being shrunk, one more run of it made.
    void commencerLaReduction();
    void uneExecutionDeReduction();

    // The pair is finished, after that much more time (its shrinking): the
    // time that its executions took, in all. reduite: its finding was shrunk.
    double finir(std::size_t paire, double secondes, bool reduite = false);

    // The system failed: nothing more is handed out. The first reason stays.
    void echouer(const std::string& raison);
    std::string echec() const;

  private:
    struct Paire {
        std::uint64_t executions = 0;
        std::uint64_t fixes = 0;
        std::uint64_t prochain = 0;        // the next rank to hand out
        std::set<std::uint64_t> enCours;   // handed out, not yet given back
        std::set<std::uint64_t> nonJoues;  // executions of inputs the model refused
        bool reclamee = false;             // decided, and its caller told
        Decision decision;

        bool aDistribuer() const;
        bool decidee() const;
        long joues(std::uint64_t debut, std::uint64_t fin) const;
    };

    mutable std::mutex verrou_;
    std::vector<Paire> paires_;
    std::size_t ouverte_ = 0;  // the pairs before it have nothing left to hand out
    std::string echec_;
    Avancement avancement_;
    std::function<void(const Avancement&)> avancer_;
};

}  // namespace comparer
