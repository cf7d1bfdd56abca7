#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <list>
#include <mutex>
#include <vector>

#include "comparer/moteur/ouvrier.hpp"

namespace comparer {

// The workers that have nothing left of their own lend their runners to
// those that still run: a worker that shrinks a finding hands the runs of
// one step out to whoever is free, itself included, and the runs not yet
// started once the step is decided are not made. A worker that lends
// never waits for one that does not come: it makes every run of its own
// lot that nobody took.
class Entraide {
  public:
    // A run of a lot, on the runner of the worker that makes it.
    using Faire = std::function<void(std::size_t, Ouvrier&, const lanceur::Identite&)>;
    // Whether the lot is decided, given how many of its runs from the
    // first are made.
    using Decide = std::function<bool(std::size_t faitesDuDebut)>;

    // A worker starts: until it helps or leaves, it may hand out lots.
    void arriver();
    // A worker ends without helping (what it ran threw).
    void partir();

    // faire(k, ...) for k from 0 to n - 1, handed out in that order to this
    // worker (ouvrier, identite) and to those that help; returns once every
    // run handed out is made, and hands out none once decide() says so
    // (asked after each run, under the lock). What a run threw is thrown
    // again here.
    void enLot(std::size_t n, const Faire& faire, const Decide& decide, Ouvrier& ouvrier,
               const lanceur::Identite& identite);

    // A worker with nothing left of its own: makes the runs of others' lots
    // until no worker that could hand one out is left.
    void aider(Ouvrier& ouvrier, const lanceur::Identite& identite);

  private:
    struct Lot {
        const Faire& faire;
        const Decide& decide;
        std::vector<bool> faites;
        std::size_t prochaine = 0;  // the next run to hand out
        std::size_t duDebut = 0;    // the runs made from the first
        std::size_t enCours = 0;
        bool decidee = false;
        std::exception_ptr erreur;

        bool aDistribuer() const { return !decidee && prochaine < faites.size(); }
    };

    // Makes run k of lot, verrou held on entry and on return.
    void faire(Lot& lot, std::size_t k, std::unique_lock<std::mutex>& verrou,
               Ouvrier& ouvrier, const lanceur::Identite& identite);

    std::mutex verrou_;
    std::condition_variable change_;
    std::list<Lot*> lots_;  // those with runs to hand out
    unsigned actifs_ = 0;   // the workers that may still hand one out
};

}  // namespace comparer
