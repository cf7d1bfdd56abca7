#pragma once
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comparer/moteur/requete.hpp"
#include "lanceur/groupe.hpp"
#include "lanceur/lanceur.hpp"

namespace comparer {

// The most that one run may write on stdout and stderr together.
constexpr std::size_t PLAFOND_SORTIE = std::size_t{64} << 20;
// What the runner keeps of a candidate's output, the rest counted: of its
// stdout, the model's length and this much more, enough to show the first
// difference in its lines; of its stderr, its first and last bytes, as much
// as a report reads of each (16 lines of 10 × 60 characters).
constexpr std::size_t SORTIE_GARDEE_EN_PLUS = std::size_t{64} << 10;
constexpr std::size_t ERREUR_GARDEE = std::size_t{16} * 10 * 60;

// What the kernel bounds for a whole worker (its sandbox, its runner and
// the run in progress), where a control group can be made: memory in
// bytes, tasks; 0 for no bound.
struct Borne {
    std::uint64_t memoire = 0;
    std::uint64_t taches = 0;
};

// A worker: our runner (executant), started once and sent one run at a
// time. In the sandbox it is the init of a PID namespace with no network,
// that sees only the system's programs and libraries, read-only, and a
// private, bounded /tmp that is every run's working folder; outside it is a
// child subreaper. Either way it kills, after each run,
// every process that the run left, and stops the run in progress when
// comparer goes away. The picture of all the processes, their pipes and
// what each guards against: docs/fonctionnement.md.
// That the runner of those runs ("essais", "compilations") stopped.
std::string arretDeLExecutant(const std::string& desQuoi);

class Ouvrier {
  public:
    ~Ouvrier();
    Ouvrier(const Ouvrier&) = delete;
    Ouvrier& operator=(const Ouvrier&) = delete;

    // numero names the worker in what it reports.
    explicit Ouvrier(unsigned numero, Borne borne = {})
        : numero_ouvrier_(numero), borne_(borne) {}

    // Starts the runner. Empty on success; otherwise why the sandbox could
    // not be made (the runner then runs outside it, unless it was required)
    // or why no runner could start at all (then demarre() is false). When
    // arreter() says so during the start, the runner is killed and none is
    // started.
    std::string demarrer(Isolement isolement, bool (*arreter)() = nullptr);
    bool demarre() const { return pid_ > 0; }
    // Its runs are in a control group of their own, bounded by the kernel.
    bool borne() const { return groupe_ && groupe_->enVigueur(); }
    bool isole() const { return isole_; }
    // The start failed for want of resources (descriptors, memory,
    // processes): the system failed, not the sandbox.
    bool echecSysteme() const { return echecSysteme_; }

    // The run's result; empty when the runner is gone, stopped (no answer
    // within the run's time limit and a margin) or answered out of turn,
    // which panne() then says and which ends the runner; or when arreter()
    // said so during the wait. In the sandbox, the files that the command's
    // words name are lent to the run, which cannot see them by their path;
    // outside it too with preter (a compiler's source, lent as the file
    // alone, so that no folder above it is reached through the loan).
    std::optional<lanceur::Resultat> lancer(const lanceur::Demande& demande,
                                            bool (*arreter)(), bool preter = false);

    // Wakes a wait in lancer() from another thread: the runner sees the
    // end of its requests and stops the run in progress.
    void interrompre();

    // Sends the runner away: it sees the end of its requests, stops the run
    // in progress and ends, while other runners are sent away beside it.
    void renvoyer();

    // Ends the runner and what it runs, and waits for it.
    void fermer();

    // Why the runner failed a run, in a line naming it; empty if it did not.
    const std::string& panne() const { return panne_; }
    // Why the runner of those runs ("essais", "compilations") stopped: its
    // panne(), or that it stopped.
    std::string pourquoiArrete(const std::string& desQuoi) const;

  private:
    std::string lancerExecutant(bool dansLeBacASable, bool (*arreter)());
    std::vector<int> faireLeGroupe();
    bool attendreLaReponse(std::chrono::milliseconds borne, bool (*arreter)());

    unsigned numero_ouvrier_ = 0;
    Borne borne_;
    std::unique_ptr<lanceur::Groupe> groupe_;
    std::uint64_t numero_ = 0;  // of the last request sent
    // The copy of the last request sent, which the runner keeps: not sent
    // again for the next run of the same solution.
    std::shared_ptr<const lanceur::Copie> derniereCopie_;
    std::string panne_;
    int socket_ = -1;
    pid_t pid_ = -1;
    bool isole_ = false;
    bool echecSysteme_ = false;
};

}  // namespace comparer
