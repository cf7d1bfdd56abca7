#include "comparer/moteur/equipe.hpp"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <thread>

#include "comparer/moteur/ouvrier.hpp"

namespace comparer {

namespace {

// The signals that stop comparer: taken by the thread that waits for the
// workers, never by a worker blocked in a run.
class SignauxBloques {
  public:
    SignauxBloques() {
        sigset_t bloques;
        sigemptyset(&bloques);
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&bloques, s);
        pthread_sigmask(SIG_BLOCK, &bloques, &avant_);
    }
    ~SignauxBloques() { pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
    SignauxBloques(const SignauxBloques&) = delete;
    SignauxBloques& operator=(const SignauxBloques&) = delete;

  private:
    sigset_t avant_{};
};

// What comparer needs beside its workers, and what each worker may need at
// once: its thread's stack, and one run's outputs up to the cap, twice
// (read, then kept in the finding).
constexpr std::uint64_t MEMOIRE_DE_BASE = std::uint64_t{32} << 20;
constexpr std::uint64_t MEMOIRE_PAR_TRAVAIL =
    (std::uint64_t{8} << 20) + 2 * PLAFOND_SORTIE;

// Under an address-space limit (ulimit -v), as many workers as it has room
// for, one at least: the same number at every try, so that a run under the
// same limit fits or fails the same way, instead of as its threads happen
// to allocate.
unsigned ouvriersQueLaMemoireTient(unsigned ouvriers) {
    rlimit l{};
    if (getrlimit(RLIMIT_AS, &l) != 0 || l.rlim_cur == RLIM_INFINITY) return ouvriers;
    const std::uint64_t place = l.rlim_cur > MEMOIRE_DE_BASE
                                    ? (l.rlim_cur - MEMOIRE_DE_BASE) / MEMOIRE_PAR_TRAVAIL
                                    : 0;
    return static_cast<unsigned>(std::clamp<std::uint64_t>(place, 1, ouvriers));
}

}  // namespace

Equipe::Equipe(unsigned ouvriers, Isolement isolement, Borne borne)
    : isolement_(isolement),
      borne_(borne),
      essayes_(ouvriersQueLaMemoireTient(ouvriers == 0 ? 1 : ouvriers), false) {
    ouvriers_.resize(essayes_.size());
    ouvriers_[0] = std::make_unique<Ouvrier>(1, borne_);
}

Equipe::~Equipe() { fermer(); }

std::string Equipe::demarrer(bool (*arreter)()) {
    essayes_[0] = true;
    return ouvriers_[0]->demarrer(isolement_, arreter);
}

Ouvrier* Equipe::ouvrier(unsigned n, bool (*arreter)()) {
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        if (essayes_[n])
            return ouvriers_[n] && ouvriers_[n]->demarre() ? ouvriers_[n].get() : nullptr;
        essayes_[n] = true;
    }
    // The others in the first one's mode: a sandbox if it has one.
    if (arreter()) return nullptr;
    auto ouvrier = std::make_unique<Ouvrier>(n + 1, borne_);
    ouvrier->demarrer(isole() ? Isolement::exige : Isolement::aucun, arreter);
    if (!ouvrier->demarre()) return nullptr;
    const std::lock_guard<std::mutex> garde(verrou_);
    ouvriers_[n] = std::move(ouvrier);
    return ouvriers_[n].get();
}

void Equipe::interrompre() {
    const std::lock_guard<std::mutex> garde(verrou_);
    for (auto& a : ouvriers_)
        if (a) a->interrompre();
}

void Equipe::repartir(std::size_t n,
                      const std::function<bool(std::size_t, unsigned, Ouvrier&)>& faire,
                      const std::function<bool()>& continuer, bool (*arreter)()) {
    std::atomic<std::size_t> prochaine{0};
    enParallele(
        [&](unsigned numero, Ouvrier& ouvrier) {
            for (std::size_t k; !arreter() && continuer() && (k = prochaine++) < n;)
                if (!faire(k, numero, ouvrier)) return;
        },
        arreter);
}

void Equipe::enParallele(const std::function<void(unsigned, Ouvrier&)>& travailler,
                         bool (*arreter)()) {
    std::mutex fin;
    std::condition_variable finie;
    unsigned enCours = 0;
    // What a worker threw (memory exhausted): thrown again on this thread,
    // once all have ended, for the run to end as the system failing it.
    std::exception_ptr erreur;
    const auto travailleur = [&](unsigned n) {
        try {
            if (Ouvrier* a = ouvrier(n, arreter)) travailler(n, *a);
        } catch (...) {
            const std::lock_guard<std::mutex> garde(fin);
            if (!erreur) erreur = std::current_exception();
        }
        const std::lock_guard<std::mutex> garde(fin);
        --enCours;
        finie.notify_all();
    };
    std::vector<std::thread> fils;
    fils.reserve(ouvriers_.size());
    {
        const SignauxBloques bloques;
        for (unsigned n = 0; n < ouvriers_.size(); ++n) {
            const std::lock_guard<std::mutex> garde(fin);
            try {
                fils.emplace_back(travailleur, n);
                ++enCours;
            } catch (const std::exception&) {
                break;  // no thread left to make (or no memory): fewer workers
            }
        }
    }
    if (fils.empty()) {
        ++enCours;
        travailleur(0);
        if (erreur) std::rethrow_exception(erreur);
        return;
    }
    bool interrompu = false;
    std::unique_lock<std::mutex> verrou(fin);
    while (enCours > 0) {
        finie.wait_for(verrou, std::chrono::milliseconds(50));
        if (!interrompu && arreter()) {
            interrompu = true;
            verrou.unlock();
            interrompre();
            verrou.lock();
        }
    }
    verrou.unlock();
    for (std::thread& f : fils) f.join();
    oublierLesOuvriersDesFils();
    if (erreur) std::rethrow_exception(erreur);
}

void Equipe::oublierLesOuvriersDesFils() {
    // A sandbox dies with the thread that started it (bwrap's
    // --die-with-parent follows the thread, not the process): the workers'
    // runners are ended here, and started again by the next call.
    for (std::size_t n = 1; n < ouvriers_.size(); ++n) {
        if (ouvriers_[n]) {
            ouvriers_[n]->renvoyer();
            ouvriers_[n]->fermer();
            ouvriers_[n].reset();
        }
        essayes_[n] = false;
    }
}

void Equipe::fermer() {
    for (auto& a : ouvriers_)
        if (a) a->renvoyer();
    for (auto& a : ouvriers_)
        if (a) a->fermer();
}

unsigned coeursDisponibles() {
    cpu_set_t coeurs;
    CPU_ZERO(&coeurs);
    if (sched_getaffinity(0, sizeof coeurs, &coeurs) != 0) return 1;
    const int n = CPU_COUNT(&coeurs);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

}  // namespace comparer
