#include "lanceur/collecte.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace lanceur {

namespace {

// A socket on which each write of the process arrives as one message.
bool ouvrirMessages(Tube& t) {
    int fd[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fd) != 0) return false;
    t = {fd[0], fd[1]};
    return true;
}

// A write to the process's stdin that never raises SIGPIPE in the caller: a
// process that exits before reading all its input is no failure of the
// caller. SIGPIPE is blocked around the write, and the one that a broken
// pipe raises is taken back.
ssize_t ecrireSansSigpipe(int fd, const char* octets, std::size_t n) {
    sigset_t tubeRompu;
    sigemptyset(&tubeRompu);
    sigaddset(&tubeRompu, SIGPIPE);
    sigset_t enAttente;
    sigpending(&enAttente);
    const bool dejaLa = sigismember(&enAttente, SIGPIPE) == 1;
    sigset_t avant;
    pthread_sigmask(SIG_BLOCK, &tubeRompu, &avant);
    const ssize_t ecrits = write(fd, octets, n);
    const int erreur = errno;
    if (ecrits < 0 && erreur == EPIPE && !dejaLa) {
        const timespec aussitot{};
        sigtimedwait(&tubeRompu, nullptr, &aussitot);
    }
    pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    errno = erreur;
    return ecrits;
}

// What one read of a child's pipe takes at most: all that a Linux pipe
// holds by default.
constexpr std::size_t TAILLE_DE_LECTURE = std::size_t{1} << 16;

// Feeds stdin and collects stdout and stderr until both close, the time
// limit, the output cap, or the watched descriptor wakes.
class Collecte {
  public:
    Collecte(const Demande& d, Canaux& c, Resultat& r, Horloge::time_point echeance)
        : d_(d), c_(c), r_(r), echeance_(echeance), tampon_(TAILLE_DE_LECTURE) {}

    void mener() {
        recueillir();
        // The end of stderr, after its start.
        if (finErreur_.size() > d_.limites.gardeErreur) {
            r_.erreurLaissee += finErreur_.size() - d_.limites.gardeErreur;
            finErreur_.erase(0, finErreur_.size() - d_.limites.gardeErreur);
        }
        r_.erreur += finErreur_;
    }

  private:
    void recueillir() {
        if (c_.in.ecriture >= 0) {
            fcntl(c_.in.ecriture, F_SETFL, O_NONBLOCK);
            if (d_.entree.empty()) fermer(c_.in.ecriture);
        }
        while (c_.out.lecture >= 0 || c_.err.lecture >= 0) {
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                echeance_ - Horloge::now());
            if (reste.count() <= 0) {
                r_.delaiDepasse = true;
                return;
            }
            pollfd attente[4];
            nfds_t n = 0;
            if (c_.in.ecriture >= 0) attente[n++] = {c_.in.ecriture, POLLOUT, 0};
            if (c_.out.lecture >= 0) attente[n++] = {c_.out.lecture, POLLIN, 0};
            if (c_.err.lecture >= 0) attente[n++] = {c_.err.lecture, POLLIN, 0};
            if (d_.fdSurveille >= 0) attente[n++] = {d_.fdSurveille, POLLIN, 0};
            if (poll(attente, n, static_cast<int>(reste.count()) + 1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // Every descriptor that is ready is served before the next poll.
            for (nfds_t i = 0; i < n; ++i) {
                if (attente[i].revents != 0 && !servir(attente[i].fd)) return;
            }
        }
    }

    // The start of n bytes appended to vers, up to garde in all (0: all of
    // them): how many were.
    static std::size_t prendre(std::string& vers, std::size_t garde, const char* octets,
                               std::size_t n) {
        const std::size_t pris =
            garde == 0 ? n : std::min(n, garde - std::min(garde, vers.size()));
        vers.append(octets, pris);
        return pris;
    }

    // The bytes read within the cap, kept or counted as the limits' garde says.
    void garderSortie(const char* octets, std::size_t n) {
        const std::size_t pris = prendre(r_.sortie, d_.limites.gardeSortie, octets, n);
        if (pris == n) return;
        r_.sortieLaissee += n - pris;
        r_.lignesLaissees +=
            static_cast<std::uint64_t>(std::count(octets + pris, octets + n, '\n'));
        r_.laisseeSansRetour = octets[n - 1] != '\n';
    }

    void garderErreur(const char* octets, std::size_t n) {
        const std::size_t garde = d_.limites.gardeErreur;
        const std::size_t pris = prendre(r_.erreur, garde, octets, n);
        if (pris == n) return;
        finErreur_.append(octets + pris, n - pris);
        // Only its last garde bytes are the end; trimmed now and then.
        if (finErreur_.size() > 2 * garde) {
            r_.erreurLaissee += finErreur_.size() - garde;
            finErreur_.erase(0, finErreur_.size() - garde);
        }
    }

    // false when the run must stop now.
    bool servir(int fd) {
        if (fd == d_.fdSurveille) {
            r_.interrompu = true;
            return false;
        }
        if (fd == c_.in.ecriture) {
            // A process that stops reading its input early is no error.
            const ssize_t ecrits = ecrireSansSigpipe(fd, d_.entree.data() + envoye_,
                                                     d_.entree.size() - envoye_);
            if (ecrits > 0) envoye_ += static_cast<std::size_t>(ecrits);
            if ((ecrits < 0 && errno != EAGAIN && errno != EINTR) ||
                envoye_ == d_.entree.size()) {
                fermer(c_.in.ecriture);
            }
            return true;
        }
        const bool surSortie = fd == c_.out.lecture;
        const ssize_t lus = read(fd, tampon_.data(), tampon_.size());
        if (lus <= 0) {
            if (lus < 0 && (errno == EINTR || errno == EAGAIN)) return true;
            fermer(surSortie ? c_.out.lecture : c_.err.lecture);
            return true;
        }
        // Past the cap, what was read beyond it is dropped: the bytes kept
        // are the cap's, whatever the sizes of the reads that brought them.
        const auto lu = static_cast<std::size_t>(lus);
        const std::size_t plafond = d_.limites.plafondSortie;
        const bool trop = plafond > 0 && lu > plafond - recus_;
        const std::size_t taille = trop ? plafond - recus_ : lu;
        if (taille == 0) {
            // nothing more is kept
        } else if (surSortie && d_.surSortie) {
            d_.surSortie(tampon_.data(), taille);
        } else if (surSortie) {
            garderSortie(tampon_.data(), taille);
        } else {
            garderErreur(tampon_.data(), taille);
            if (d_.erreurEnMessages)
                r_.messagesErreur.emplace_back(tampon_.data(), taille);
        }
        recus_ += taille;
        if (trop) {
            r_.tropDeSortie = true;
            return false;
        }
        return true;
    }

    const Demande& d_;
    Canaux& c_;
    Resultat& r_;
    Horloge::time_point echeance_;
    std::vector<char> tampon_;
    std::size_t envoye_ = 0;
    std::size_t recus_ = 0;
    std::string finErreur_;  // stderr past its start, of which the end is kept
};

}  // namespace

bool ouvrirTube(Tube& t) {
    int fd[2];
    if (pipe2(fd, O_CLOEXEC) != 0) return false;
    t = {fd[0], fd[1]};
    return true;
}

void fermer(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void fermer(Tube& t) {
    fermer(t.lecture);
    fermer(t.ecriture);
}

bool ouvrir(const Demande& d, Canaux& c) {
    if (d.fdEntree < 0 && !ouvrirTube(c.in)) return false;
    if (d.fdSortie < 0 && !ouvrirTube(c.out)) return false;
    if (d.fdErreur < 0 && !d.erreurIgnoree &&
        !(d.erreurEnMessages ? ouvrirMessages(c.err) : ouvrirTube(c.err)))
        return false;
    if (d.erreurIgnoree) {
        c.err.ecriture = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (c.err.ecriture < 0) return false;
    }
    return ouvrirTube(c.echec);
}

void collecter(const Demande& d, Canaux& c, Resultat& r, Horloge::time_point echeance) {
    Collecte(d, c, r, echeance).mener();
}

}  // namespace lanceur
