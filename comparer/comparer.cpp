// How a run of comparer flows, folder by folder. The command line is read
// into a Requete (ligne_de_commande/) and run() picks the mode (modes/): one
// candidate, a class, or the merge of a class's shares. A class is read
// from its folder and planned pair by pair, and its sources compiled
// (classe/). Then, in every mode, the engine (moteur/) spreads the pairs'
// runs over workers, each an Ouvrier with a runner of its own, in a sandbox
// where it can, as the Ordonnancement hands the runs out, and checks each
// run against the model, played in-process on an input of its generator
// (beside each program, drawn with common/tirage.hpp). A pair's lowest run
// that differs is its finding, which recherche/ shrinks while the same kind
// of difference stays. What comes back is plain data, a Bilan per pair
// (bilan/): rapport/ writes each finding's report from it, and sorties/ the
// grid and the files for other tools. texte/, at the bottom, shows bytes
// safely, quotes for a shell and sorts names as a French reader does.
#include "comparer/comparer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <iostream>

#include "comparer/ligne_de_commande/options.hpp"
#include "comparer/modes/classe.hpp"
#include "comparer/modes/demarrage.hpp"
#include "comparer/modes/fusion.hpp"
#include "comparer/modes/progression.hpp"
#include "comparer/modes/source_seule.hpp"
#include "comparer/modes/un_candidat.hpp"
#include "comparer/statuts.hpp"
#include "comparer/version.hpp"

namespace comparer {

namespace {

// A signal that asks comparer to stop: the run in progress is stopped with
// all its processes, then comparer ends by the same signal.
std::atomic<int> signalRecu{0};

void noterSignal(int signal) { signalRecu.store(signal); }

bool arretDemande() { return signalRecu.load() != 0; }

// The handlers of SIGINT, SIGTERM and SIGHUP for the time of a run, with no
// SA_RESTART, so that a wait for the runner is interrupted.
class Signaux {
  public:
    Signaux() {
        struct sigaction action {};
        action.sa_handler = noterSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(SIGNAUX); ++i)
            sigaction(SIGNAUX[i], &action, &avant_[i]);
    }
    ~Signaux() {
        for (std::size_t i = 0; i < std::size(SIGNAUX); ++i)
            sigaction(SIGNAUX[i], &avant_[i], nullptr);
    }
    Signaux(const Signaux&) = delete;
    Signaux& operator=(const Signaux&) = delete;

  private:
    static constexpr int SIGNAUX[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction avant_[std::size(SIGNAUX)]{};
};

// comparer's own pipes must never take the place of a standard stream that
// it was started without.
void ouvrirLesFluxFermes() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int nul = open("/dev/null", O_RDWR);
            if (nul >= 0 && nul != fd) close(nul);
        }
    }
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    ouvrirLesFluxFermes();
    // No process of comparer's uid (a candidate outside a sandbox, run by a
    // teacher) may read its memory or its environment, nor trace it.
    prctl(PR_SET_DUMPABLE, 0);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        aider(out);
        return STATUT_ACCORD;
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        out << NOM << ' ' << VERSION << '\n';
        return STATUT_ACCORD;
    }
    Requete o;
    if (const auto probleme = lireOptions(arguments, o)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    if (const auto probleme = memoireTropPetite(o)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    if (const auto probleme = procDUnAutreEspace(o)) {
        err << NOM << ": " << *probleme << '\n';
        return commun::STATUT_ECHEC_SYSTEME;
    }
    // A progress line on a terminal's stderr, colour on a terminal's stdout,
    // only where they are comparer's own streams.
    const Terminal terminal{
        .progression = &err == &std::cerr && isatty(STDERR_FILENO) == 1,
        .couleur = &out == &std::cout && enCouleur(STDOUT_FILENO)};
    const Signaux signaux;
    signalRecu = 0;
    int statut = 0;
    if (o.mode == Requete::Mode::fusion) {
        statut = fusionnerLesParts(o, out, err, arretDemande);
    } else if (o.mode == Requete::Mode::classe) {
        statut = comparerLaClasse(o, terminal, out, err, arretDemande);
    } else if (const auto source =
                   comparerUneSource(o, terminal, out, err, arretDemande)) {
        statut = *source;
    } else {
        statut = comparerUnCandidat(o, terminal, out, err, arretDemande);
    }
    if (statut == STATUT_INTERROMPU) {
        // Ends as the signal would have ended it, the runs' processes gone
        // with the runners.
        out.flush();
        const int recu = signalRecu;
        signal(recu, SIG_DFL);
        raise(recu);
        return 128 + recu;
    }
    return statut;
}

}  // namespace comparer
