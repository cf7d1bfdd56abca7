/*
 * Runs one command as a child process and gathers its output, exit status and start errors into an
 * Execution. Four pipes link the two sides: three carry the standard streams, the fourth tells the
 * parent whether exec succeeded. The parent forks, reads that fourth pipe, then serves the other
 * three in one poll loop until both outputs close, the deadline passes or the cap is exceeded.
 * Only then does it reap the child, whose pid therefore stays valid for the group kill.
 */
#include "comparer/candidat.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace comparer {

namespace {

struct Tube {
    int lecture = -1;
    int ecriture = -1;
};

bool ouvrir(Tube& t) {
    int fd[2];
    // With O_CLOEXEC the original ends vanish at exec, while the copies that dup2 makes on 0, 1
    // and 2 lack the flag and survive.
    if (pipe2(fd, O_CLOEXEC) != 0) return false;
    t = {fd[0], fd[1]};
    return true;
}

// Resetting to -1 makes a second call harmless, and the poll loop reads -1 as "this end is
// closed".
void fermer(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// In the child: the three pipes on 0, 1 and 2, a process group of its own,
// then the command; exec's errno goes back through the last pipe, which
// exec closes when it succeeds.
[[noreturn]] void devenirLeCandidat(const std::vector<std::string>& commande, Tube& in,
                                    Tube& out, Tube& err, Tube& echec) {
    setpgid(0, 0);
    // An ignored signal stays ignored across exec, so the default action is put back for the
    // candidate.
    signal(SIGPIPE, SIG_DFL);
    dup2(in.lecture, 0);
    dup2(out.ecriture, 1);
    dup2(err.ecriture, 2);
    std::vector<char*> argv;
    for (const std::string& mot : commande)
        argv.push_back(const_cast<char*>(mot.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    const int erreur = errno;
    [[maybe_unused]] const ssize_t n = write(echec.ecriture, &erreur, sizeof erreur);
    // _exit skips the atexit handlers and stdio buffers copied from the parent, which exit would
    // run and flush a second time.
    _exit(127);
}

}  // namespace

Execution executer(const std::vector<std::string>& commande, const std::string& entree,
                   std::chrono::milliseconds delai, std::size_t plafond) {
    Execution resultat;
    Tube in, out, err, echec;
    if (!ouvrir(in) || !ouvrir(out) || !ouvrir(err) || !ouvrir(echec)) {
        for (Tube* t : {&in, &out, &err, &echec}) {
            fermer(t->lecture);
            fermer(t->ecriture);
        }
        resultat.erreurLancement = errno;
        return resultat;
    }
    const pid_t pid = fork();
    if (pid == 0) devenirLeCandidat(commande, in, out, err, echec);
    // The parent must drop its copies of the child's ends: while it held a write end, the matching
    // read would never see end of file.
    fermer(in.lecture);
    fermer(out.ecriture);
    fermer(err.ecriture);
    fermer(echec.ecriture);
    if (pid < 0) {
        resultat.erreurLancement = errno;
        fermer(in.ecriture);
        fermer(out.lecture);
        fermer(err.lecture);
        fermer(echec.lecture);
        return resultat;
    }
    // Either side may set the group first; both do, so that the kill below
    // never misses it.
    setpgid(pid, pid);

    int erreurExec = 0;
    // Blocks until exec closes the pipe, which gives 0 bytes, or the child sends a whole errno.
    // The time limit starts only afterwards.
    const bool execRate = read(echec.lecture, &erreurExec, sizeof erreurExec) ==
                          static_cast<ssize_t>(sizeof erreurExec);
    fermer(echec.lecture);
    if (execRate) resultat.erreurLancement = erreurExec;

    // Non-blocking, so that a large entree cannot stall the parent while the candidate is itself
    // blocked on a full output pipe.
    fcntl(in.ecriture, F_SETFL, O_NONBLOCK);
    std::size_t envoye = 0;
    if (entree.empty() || execRate) fermer(in.ecriture);
    const auto echeance = std::chrono::steady_clock::now() + delai;
    // On the heap: comparer must run on a small stack too.
    std::vector<char> tampon(65536);
    // A descendant that inherited an output keeps it open, so the loop can outlast the candidate
    // itself, up to the deadline.
    while (out.lecture >= 0 || err.lecture >= 0) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            echeance - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            resultat.delaiDepasse = true;
            break;
        }
        pollfd attente[3];
        nfds_t n = 0;
        if (in.ecriture >= 0) attente[n++] = {in.ecriture, POLLOUT, 0};
        if (out.lecture >= 0) attente[n++] = {out.lecture, POLLIN, 0};
        if (err.lecture >= 0) attente[n++] = {err.lecture, POLLIN, 0};
        if (poll(attente, n, static_cast<int>(reste.count())) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < n; ++i) {
            const pollfd& p = attente[i];
            if (p.revents == 0) continue;
            if (p.fd == in.ecriture) {
                // A candidate that stops reading early is no error.
                const ssize_t ecrits =
                    write(in.ecriture, entree.data() + envoye, entree.size() - envoye);
                if (ecrits > 0) envoye += static_cast<std::size_t>(ecrits);
                // A full pipe or an interruption is retried on a later pass; another error closes
                // the input, yet the outputs are still read.
                if ((ecrits < 0 && errno != EAGAIN && errno != EINTR) ||
                    envoye == entree.size()) {
                    fermer(in.ecriture);
                }
                continue;
            }
            const bool surSortie = p.fd == out.lecture;
            const ssize_t lus = read(p.fd, tampon.data(), tampon.size());
            if (lus <= 0) {
                if (lus < 0 && errno == EINTR) continue;
                fermer(surSortie ? out.lecture : err.lecture);
                continue;
            }
            std::string& cible = surSortie ? resultat.sortie : resultat.erreur;
            cible.append(tampon.data(), static_cast<std::size_t>(lus));
            // The cap covers both streams together and is tested after the append, so the kept
            // text can exceed plafond by what one pass reads, at most two buffers.
            if (resultat.sortie.size() + resultat.erreur.size() > plafond) {
                resultat.tropDeSortie = true;
            }
        }
        if (resultat.tropDeSortie) break;
    }
    if (resultat.delaiDepasse || resultat.tropDeSortie) kill(-pid, SIGKILL);
    fermer(in.ecriture);
    fermer(out.lecture);
    fermer(err.lecture);

    int etat = 0;
    // A candidate that closed its outputs may still be running: it is
    // waited for until the time limit too, at short and then longer
    // intervals, since it is usually just exiting.
    useconds_t pause = 20;
    while (true) {
        const pid_t fini = waitpid(pid, &etat, WNOHANG);
        if (fini == pid || (fini < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= echeance) {
            resultat.delaiDepasse = true;
            kill(-pid, SIGKILL);
            while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        usleep(pause);
        // The pause doubles from 20 µs through 640 to 1280, then stays there.
        pause = pause < 1000 ? 2 * pause : pause;
    }
    if (WIFEXITED(etat)) resultat.statut = WEXITSTATUS(etat);
    // A death by signal is left out when the time limit or the cap already explains it.
    if (WIFSIGNALED(etat) && !resultat.delaiDepasse && !resultat.tropDeSortie) {
        resultat.signal = WTERMSIG(etat);
    }
    return resultat;
}

}  // namespace comparer
