#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "comparer/moteur/ouvrier.hpp"

namespace comparer {

// The workers that make candidates' runs at once: each has a runner of its
// own (an Ouvrier), in the same mode as the first, and its own uid for the
// candidates under root. The first runner is started by demarrer(); the
// others when their worker first needs one.
class Equipe {
  public:
    Equipe(unsigned ouvriers, Isolement isolement, Borne borne = {});
    ~Equipe();
    Equipe(const Equipe&) = delete;
    Equipe& operator=(const Equipe&) = delete;

    // As Ouvrier::demarrer, for the first worker.
    std::string demarrer(bool (*arreter)() = nullptr);
    Ouvrier& premier() { return *ouvriers_[0]; }
    bool isole() const { return ouvriers_[0]->isole(); }
    bool borne() const { return ouvriers_[0]->borne(); }
    unsigned ouvriers() const { return static_cast<unsigned>(ouvriers_.size()); }

    // Runs travailler(n, ouvrier) on each worker n, in threads of their own
    // (on this thread alone when none can be made), and returns when all
    // have. A worker whose runner cannot start does nothing. The runners
    // that the threads started end with them: each call starts its own. arreter is
    // asked every 50 ms; when it says so, the runs in progress are stopped
    // and no runner is started.
    void enParallele(const std::function<void(unsigned, Ouvrier&)>& travailler,
                     bool (*arreter)());

    // The tasks 0 to n - 1 handed out one at a time to the workers, in
    // parallel as enParallele does, each taken by the first worker free:
    // faire(k, numero, ouvrier). A worker stops when faire says false, and
    // every one once arreter() or continuer() says so.
    void repartir(std::size_t n,
                  const std::function<bool(std::size_t, unsigned, Ouvrier&)>& faire,
                  const std::function<bool()>& continuer, bool (*arreter)());

    // Ends every runner and what it runs: all are sent away at once, then
    // waited for.
    void fermer();

  private:
    Ouvrier* ouvrier(unsigned n, bool (*arreter)());
    void interrompre();
    void oublierLesOuvriersDesFils();

    Isolement isolement_;
    Borne borne_;
    std::mutex verrou_;
    std::vector<std::unique_ptr<Ouvrier>> ouvriers_;
    std::vector<bool> essayes_;  // whose start was tried
};

}  // namespace comparer
