#include "comparer/moteur/ouvrier.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "comparer/moteur/modeles.hpp"
#include "comparer/moteur/mots_pretes.hpp"
#include "comparer/moteur/programmes_modeles.hpp"
#include "comparer/moteur/proteges.hpp"
#include "comparer/moteur/uids.hpp"
#include "lanceur/bac_a_sable.hpp"
#include "lanceur/protocole.hpp"

namespace comparer {

namespace {

// The first word of the name of each cgroup that a worker makes.
constexpr const char* PREFIXE_DES_GROUPES = "comparer";

// The first line of what the failed start wrote, without its newline. What
// it wrote is there once it has ended; a child of its that still holds the
// pipe (a sandbox stuck half made) does not keep this reading.
std::string premiereLigne(int fd) {
    std::string texte;
    char tampon[512];
    pollfd attente{fd, POLLIN, 0};
    for (ssize_t n = 1;
         n > 0 && texte.size() < 4096 && texte.find('\n') == std::string::npos;) {
        if (poll(&attente, 1, 100) <= 0) break;
        n = read(fd, tampon, sizeof tampon);
        if (n > 0) texte.append(tampon, static_cast<std::size_t>(n));
    }
    texte = texte.substr(0, texte.find('\n'));
    return texte;
}

// What the system refused for want of resources, rather than a sandbox or a
// runner that cannot start here.
bool manqueDeRessources(int erreur) {
    return erreur == EMFILE || erreur == ENFILE || erreur == ENOMEM || erreur == EAGAIN;
}

void attendreFin(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// How long a runner has to end once its socket is closed: it stops the run
// in progress and cleans up after it.
constexpr int FIN_DE_L_EXECUTANT_MS = 5000;

// Kills the runner and what is left in its process group, its own since its
// start: a sandbox's child stuck half made, which outlives its parent
// otherwise. The runner's pid is not reaped yet, and names nobody else's.
void tuerLExecutant(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
}

// Waits for the runner to end, which it does at the end of its requests,
// once it has stopped the run in progress and killed what is left. A runner
// stopped (by a trace that a candidate left, say) is woken for that; one
// that does not end within the bound, taken over or stuck, is killed. In the
// sandbox the runner is bwrap, whose end ends everything inside.
void finirLExecutant(pid_t pid) {
    kill(pid, SIGCONT);
    bool fini = false;
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd fin{fd, POLLIN, 0};
        int n = 0;
        while ((n = poll(&fin, 1, FIN_DE_L_EXECUTANT_MS)) < 0 && errno == EINTR) {
        }
        close(fd);
        fini = n > 0;
    }
    if (!fini && fd >= 0) tuerLExecutant(pid);
    attendreFin(pid);
}

}  // namespace

Ouvrier::~Ouvrier() { fermer(); }

std::string arretDeLExecutant(const std::string& desQuoi) {
    return "l'exécutant des " + desQuoi + " s'est arrêté";
}

std::string Ouvrier::pourquoiArrete(const std::string& desQuoi) const {
    return panne_.empty() ? arretDeLExecutant(desQuoi) : panne_;
}

namespace {

// How long a runner has to say its first word: a sandbox's start is slow on
// a busy machine, but one that says nothing for this long never will.
constexpr auto DELAI_DE_L_ANNONCE = std::chrono::seconds(60);

// Whether the process has ended, left for attendreFin to reap.
bool estFini(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
               0 &&
           info.si_pid == pid;
}

enum class Annonce { faite, arretee, finie, muette };

// Waits for the runner's first word. The process started may end before
// it (a sandbox that cannot be made here) while a child of its, stuck half
// made, holds the socket: its end is watched too.
Annonce attendreLAnnonce(pid_t pid, int socket, bool (*arreter)()) {
    const auto limite = std::chrono::steady_clock::now() + DELAI_DE_L_ANNONCE;
    pollfd attente{socket, POLLIN, 0};
    for (;;) {
        if (arreter != nullptr && arreter()) return Annonce::arretee;
        const int n = poll(&attente, 1, 20);
        if (n > 0 || (n < 0 && errno != EINTR))
            return Annonce::faite;  // the read will tell
        if (estFini(pid))
            return poll(&attente, 1, 0) > 0 ? Annonce::faite : Annonce::finie;
        if (std::chrono::steady_clock::now() > limite) return Annonce::muette;
    }
}

// Waits for the runner's first word, and closes its stderr: empty once it
// is ready. Otherwise its socket is closed too, the runner is gone, and
// what is returned says why: a sandbox that could not be made ends before
// its first word, with its reason on stderr.
std::string attendreLExecutant(pid_t pid, int socket, int erreurs, const std::string& nom,
                               bool (*arreter)()) {
    std::string raison;
    const Annonce annonce = attendreLAnnonce(pid, socket, arreter);
    if (annonce == Annonce::arretee) {
        tuerLExecutant(pid);
        raison = "démarrage interrompu";
    } else if (annonce == Annonce::muette) {
        tuerLExecutant(pid);
        raison = nom + " n'a rien répondu en " +
                 std::to_string(DELAI_DE_L_ANNONCE.count()) + " s";
    } else if (annonce == Annonce::finie || !lanceur::recevoirResultat(socket)) {
        if (annonce == Annonce::finie) tuerLExecutant(pid);
        // Its socket closed first, the runner ends if it was still there.
        close(socket);
        socket = -1;
        raison = premiereLigne(erreurs);
        if (raison.empty()) raison = nom + " s'est arrêté au démarrage";
    }
    if (!raison.empty() && socket >= 0) close(socket);
    close(erreurs);
    if (!raison.empty()) attendreFin(pid);
    return raison;
}

}  // namespace

// The group of the worker, made before it starts so that the sandbox and
// all it starts are in it: the descriptors that a process joins it by.
std::vector<int> Ouvrier::faireLeGroupe() {
    // What comparers that were killed left is removed once, before the first.
    static std::once_flag menage;
    std::call_once(menage,
                   [] { lanceur::Groupe::retirerLesAbandonnes(PREFIXE_DES_GROUPES); });
    groupe_.reset();
    if (borne_.memoire > 0 || borne_.taches > 0)
        groupe_ = std::make_unique<lanceur::Groupe>(PREFIXE_DES_GROUPES, borne_.memoire,
                                                    borne_.taches);
    return groupe_ && groupe_->enVigueur() ? groupe_->procs() : std::vector<int>{};
}

std::string Ouvrier::lancerExecutant(bool dansLeBacASable, bool (*arreter)()) {
    // Under root, no candidate runs without a uid of its own.
    if (std::string pourquoi = sansUidsPropres(); !pourquoi.empty()) {
        echecSysteme_ = true;
        return pourquoi;
    }
    const std::string executant = cheminExecutant();
    const std::vector<std::string> commande =
        dansLeBacASable ? lanceur::bacASable(executant, modelesVisibles())
                        : std::vector<std::string>{executant};
    int paire[2];
    int erreurs[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire) != 0) {
        echecSysteme_ = true;
        return std::strerror(errno);
    }
    if (pipe2(erreurs, O_CLOEXEC) != 0) {
        const int e = errno;
        close(paire[0]);
        close(paire[1]);
        echecSysteme_ = true;
        return std::strerror(e);
    }
    const std::vector<int> groupes = faireLeGroupe();
    const pid_t pid =
        lanceur::demarrer(commande, paire[1], paire[1], erreurs[1], groupes);
    const int erreurDemarrage = errno;
    close(paire[1]);
    close(erreurs[1]);
    if (pid < 0) {
        close(paire[0]);
        close(erreurs[0]);
        echecSysteme_ = manqueDeRessources(erreurDemarrage);
        return echecSysteme_ ? std::strerror(erreurDemarrage)
                             : commande[0] + " : " + std::strerror(erreurDemarrage);
    }
    if (std::string raison =
            attendreLExecutant(pid, paire[0], erreurs[0], commande[0], arreter);
        !raison.empty())
        return raison;
    // A runner that stops in the middle of a result is noticed too: no
    // byte for as long as it has to end is a runner lost.
    const timeval silence{FIN_DE_L_EXECUTANT_MS / 1000, 0};
    setsockopt(paire[0], SOL_SOCKET, SO_RCVTIMEO, &silence, sizeof silence);
    socket_ = paire[0];
    pid_ = pid;
    noterExecutant(pid);
    derniereCopie_.reset();
    isole_ = dansLeBacASable;
    return {};
}

std::string Ouvrier::demarrer(Isolement isolement, bool (*arreter)()) {
    std::string raison;
    if (isolement != Isolement::aucun) {
        raison = lancerExecutant(true, arreter);
        if (raison.empty() || echecSysteme_ || isolement == Isolement::exige ||
            (arreter != nullptr && arreter()))
            return raison;
    }
    const std::string horsBac = lancerExecutant(false, arreter);
    return horsBac.empty() ? raison : horsBac;
}

namespace {

// Room for the runner past the run's own time limit: its clean-up after
// the run, and a loaded machine.
constexpr auto MARGE_DE_L_EXECUTANT = std::chrono::seconds(5);

}  // namespace

std::optional<lanceur::Resultat> Ouvrier::lancer(const lanceur::Demande& demande,
                                                 bool (*arreter)(), bool preter) {
    if (socket_ < 0) return {};
    lanceur::Demande envoyee = demande;
    envoyee.numero = ++numero_;
    envoyee.memeCopie = demande.copie != nullptr && demande.copie == derniereCopie_;
    // In the sandbox the run sees none of the machine's files but the
    // system's: the files of its command are lent to it.
    int manque = 0;
    if (isole_ || preter)
        envoyee.descripteurs =
            ouvrirLesMots(demande.commande, demande.copie != nullptr, manque);
    // Outside it, the candidate shares comparer's PID namespace.
    if (!isole_ && demande.confine) envoyee.proteges = processusProteges();
    const bool envoye = manque == 0 && lanceur::envoyer(socket_, envoyee);
    if (envoye) derniereCopie_ = demande.copie;
    for (const int fd : envoyee.descripteurs)
        if (fd >= 0) close(fd);
    // A file that could not be lent is the system's failure, not the
    // candidate's: the run is not made.
    if (manque != 0) {
        lanceur::Resultat r;
        r.erreurSysteme = manque;
        return r;
    }
    if (!envoye) return {};
    if (!attendreLaReponse(demande.limites.delai + MARGE_DE_L_EXECUTANT, arreter))
        return {};
    auto resultat = lanceur::recevoirResultat(socket_, arreter);
    if (resultat && resultat->numero != envoyee.numero) {
        panne_ = "l'exécutant n° " + std::to_string(numero_ouvrier_) +
                 " a répondu à une demande qu'il n'avait pas reçue";
        resultat.reset();
    }
    if (!resultat && panne_.empty() && !(arreter != nullptr && arreter()))
        panne_ = "l'exécutant n° " + std::to_string(numero_ouvrier_) +
                 " s'est arrêté ou a envoyé un résultat illisible";
    if (!resultat) fermer();
    return resultat;
}

// Waits until the runner's answer begins, for at most the bound; past it,
// the runner is stopped or lost.
bool Ouvrier::attendreLaReponse(std::chrono::milliseconds borne, bool (*arreter)()) {
    const auto echeance = std::chrono::steady_clock::now() + borne;
    while (true) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            echeance - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            panne_ = "l'exécutant n° " + std::to_string(numero_ouvrier_) +
                     " ne répond plus " + std::to_string(borne.count() / 1000) +
                     " s après le début de l'exécution";
            return false;
        }
        pollfd attente{socket_, POLLIN, 0};
        const int n = poll(&attente, 1, static_cast<int>(reste.count()));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
        if (arreter != nullptr && arreter()) return false;
    }
}

void Ouvrier::interrompre() {
    if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
}

void Ouvrier::renvoyer() {
    if (socket_ >= 0) {
        // The runner sees the end of its requests, stops the run in
        // progress, kills what is left, and ends.
        close(socket_);
        socket_ = -1;
    }
}

void Ouvrier::fermer() {
    renvoyer();
    if (pid_ > 0) {
        finirLExecutant(pid_);
        oublierExecutant(pid_);
        pid_ = -1;
    }
    groupe_.reset();
}

}  // namespace comparer
