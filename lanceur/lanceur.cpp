#include "lanceur/lanceur.hpp"

#include <fcntl.h>
#include <grp.h>
#include <linux/keyctl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "lanceur/collecte.hpp"
#include "lanceur/filtre.hpp"
#include "lanceur/groupe.hpp"
#include "lanceur/passages.hpp"

namespace lanceur {

namespace {

// Sets both the soft and the hard limit; where the hard limit that the
// process has cannot be raised (only with CAP_SYS_RESOURCE), never above it.
void limiter(int ressource, rlim_t souple, rlim_t dure) {
    const rlimit limite{souple, dure};
    if (setrlimit(ressource, &limite) == 0) return;
    rlimit actuelle{};
    if (getrlimit(ressource, &actuelle) != 0 || actuelle.rlim_max == RLIM_INFINITY)
        return;
    dure = dure < actuelle.rlim_max ? dure : actuelle.rlim_max;
    souple = souple < dure ? souple : dure;
    const rlimit bornee{souple, dure};
    setrlimit(ressource, &bornee);
}

void limiter(int ressource, std::uint64_t valeur) {
    if (valeur > 0) limiter(ressource, valeur, valeur);
}

void appliquer(const Limites& l) {
    limiter(RLIMIT_AS, l.memoire);
    limiter(RLIMIT_STACK, l.pile);
    limiter(RLIMIT_FSIZE, l.tailleFichier);
    limiter(RLIMIT_NOFILE, l.fichiersOuverts);
    limiter(RLIMIT_NPROC, l.processus);
    // SIGXCPU at the limit, SIGKILL a second later if it is ignored.
    if (l.tempsCpu > 0) limiter(RLIMIT_CPU, l.tempsCpu, l.tempsCpu + 1);
    if (l.sansCore) limiter(RLIMIT_CORE, 0, 0);
}

// What the child sends back through its failure pipe when it cannot become
// the command: the errno, and whether exec itself failed (the command could
// not start) or the set-up before it (the system failed the run).
struct Echec {
    int erreur = 0;
    int avantExec = 0;
};

[[noreturn]] void echouer(int echec, bool avantExec) {
    const Echec e{errno, avantExec ? 1 : 0};
    [[maybe_unused]] const ssize_t n = write(echec, &e, sizeof e);
    _exit(127);
}

// A stranger's process keeps no descriptor of its parent's (each one closes
// at exec, but those its passages lend it), and gets a session keyring of
// its own, empty, instead of its parent's.
// A runner that holds every rule of the filter gave its runs a keyring of
// their own already.
bool confiner() {
    return syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0 &&
           (filtreHerite() ||
            syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) >= 0);
}

// Its stack, its heap and its libraries where they were at the last run: a
// crash that depends on where they land repeats, and so does its replay
// (setarch -R). The persona it had, or -1 where the machine refuses it (the
// run then goes on as it is).
int fixerLesAdresses() {
    constexpr unsigned long LIRE = 0xffffffff;
    const int avant = personality(LIRE);
    if (avant < 0 ||
        personality(static_cast<unsigned long>(avant) | ADDR_NO_RANDOMIZE) < 0)
        return -1;
    return avant;
}

// The signals ignored, once retenirLesSignauxIgnores() has noted them.
bool ignoresRetenus = false;
sigset_t ignores;
// This process leads a session that has no terminal: its children need no
// session of their own, only a group (a new session costs the scheduler a
// group of its own for each, on each core).
bool sessionSansTerminal = false;

// Every disposition that exec keeps back to the default: an ignored one
// (nohup, a shell's trap '') would otherwise stay ignored.
void signauxParDefaut() {
    struct sigaction parDefaut {};
    parDefaut.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
        if (!ignoresRetenus || sigismember(&ignores, s) == 1)
            sigaction(s, &parDefaut, nullptr);
}

void premierAMourir() {
    const int score = open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (score >= 0) {
        [[maybe_unused]] const ssize_t n = write(score, "1000", 4);
        close(score);
    }
}

// In the child: a session and a process group of its own, the signals as a
// new process has them, the descriptors on 0, 1 and 2, the limits, the
// identity, then the command, through the passages to what it names that
// the new identity cannot reach. A failure goes back through echec, which
// exec closes when it succeeds. Only calls that are safe after fork: the
// filter and the environment were made by the parent.
[[noreturn]] void devenir(char** argv, char** envp, const Demande& d,
                          const Passages& passages,
                          const std::vector<sock_filter>* filtre, int in, int out,
                          int err, int echec) {
    if (sessionSansTerminal) {
        setpgid(0, 0);
    } else {
        setsid();
    }
    sigset_t aucun;
    sigemptyset(&aucun);
    sigprocmask(SIG_SETMASK, &aucun, nullptr);
    signauxParDefaut();
    if (in >= 0) dup2(in, 0);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    appliquer(d.limites);
    if (!d.dossier.empty() && chdir(d.dossier.c_str()) != 0) echouer(echec, false);
    // Where memory runs out, the kernel kills the stranger first, not the
    // runner that shares its group; before the identity changes, which
    // makes /proc/self root's.
    if (d.confine) premierAMourir();
    if (d.identite.choisie &&
        (setgroups(0, nullptr) != 0 || setgid(d.identite.gid) != 0 ||
         setuid(d.identite.uid) != 0))
        echouer(echec, true);
    if (d.confine && !confiner()) echouer(echec, true);
    if (d.confine) fixerLesAdresses();
    if (!rejoindre(d.groupes)) echouer(echec, true);
    const char* programme = passages.emprunter(argv);
    if (envp != nullptr) environ = envp;
    if (filtre != nullptr && !chargerLeFiltre(*filtre)) echouer(echec, true);
    if (programme == argv[0]) {
        execvp(argv[0], argv);
    } else {
        execv(programme, argv);
    }
    echouer(echec, false);
}

std::vector<char*> argvDe(const std::vector<std::string>& commande) {
    std::vector<char*> argv;
    argv.reserve(commande.size() + 1);
    for (const std::string& mot : commande)
        argv.push_back(const_cast<char*>(mot.c_str()));
    argv.push_back(nullptr);
    return argv;
}

long millisecondes(const timeval& t) { return t.tv_sec * 1000 + t.tv_usec / 1000; }

// Ended by its CPU time limit: SIGXCPU, which the limit sends, or SIGKILL
// at its hard limit, a second later, with that much CPU time spent.
bool auTempsDeCalcul(int signal, long cpuMs, std::uint64_t limite) {
    if (limite == 0) return false;
    return signal == SIGXCPU ||
           (signal == SIGKILL && std::cmp_greater_equal(cpuMs + 50, (limite + 1) * 1000));
}

// Waits for the process to end, at short and then longer intervals, until
// the deadline; past it, or when it must stop, kills its group. Its group is
// killed before it is reaped, while its pid cannot yet be reused.
void attendre(pid_t pid, bool tuerTout, Horloge::time_point echeance,
              std::uint64_t limiteCpu, Resultat& r) {
    useconds_t pause = 20;
    while (!tuerTout) {
        siginfo_t info{};
        const int w =
            waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (w == 0 && info.si_pid == pid) break;
        if (w < 0 && errno != EINTR) break;
        if (Horloge::now() >= echeance) {
            r.delaiDepasse = true;
            break;
        }
        usleep(pause);
        pause = pause < 1000 ? 2 * pause : pause;
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    int etat = 0;
    rusage usage{};
    while (wait4(pid, &etat, 0, &usage) < 0 && errno == EINTR) {
    }
    r.memoireMaxKo = usage.ru_maxrss;
    r.tempsCpuMs = millisecondes(usage.ru_utime) + millisecondes(usage.ru_stime);
    if (WIFEXITED(etat)) r.statut = WEXITSTATUS(etat);
    // The CPU limit is the time limit too: which of the two clocks stops a
    // busy process first is a matter of a few milliseconds.
    if (WIFSIGNALED(etat) && !r.tropDeSortie && !r.interrompu &&
        auTempsDeCalcul(WTERMSIG(etat), r.tempsCpuMs, limiteCpu))
        r.delaiDepasse = true;
    const bool arrete = r.delaiDepasse || r.tropDeSortie || r.interrompu;
    if (WIFSIGNALED(etat) && !arrete) r.signal = WTERMSIG(etat);
}

// What the child failed with, from its report on fd; nothing when exec
// succeeded and closed fd.
Echec echecDuFils(int fd) {
    Echec e;
    ssize_t lu = 0;
    do {
        lu = read(fd, &e, sizeof e);
    } while (lu < 0 && errno == EINTR);
    return lu == static_cast<ssize_t>(sizeof e) ? e : Echec{};
}

// The file that the run wrote at chemin (from dossier, as the run saw it),
// when it is a plain file no larger than the cap.
std::optional<std::string> lireRapporte(const std::string& chemin,
                                        const std::string& dossier) {
    const std::string complet =
        chemin[0] == '/' || dossier.empty() ? chemin : dossier + "/" + chemin;
    const int fd = open(complet.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string octets;
    struct stat s {};
    if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode) &&
        static_cast<std::uint64_t>(s.st_size) <= PLAFOND_RAPPORTE) {
        char tampon[1 << 16];
        ssize_t n = 0;
        while ((n = read(fd, tampon, sizeof tampon)) > 0 &&
               octets.size() <= PLAFOND_RAPPORTE)
            octets.append(tampon, static_cast<std::size_t>(n));
        if (n == 0 && octets.size() <= PLAFOND_RAPPORTE) {
            close(fd);
            return octets;
        }
    }
    close(fd);
    return {};
}

}  // namespace

void retenirLaSession() {
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    const bool aucun = terminal < 0 && errno == ENXIO;
    if (terminal >= 0) close(terminal);
    sessionSansTerminal = aucun && getsid(0) == getpid();
}

void retenirLesSignauxIgnores() {
    sigemptyset(&ignores);
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction actuelle {};
        if (sigaction(s, nullptr, &actuelle) != 0 || actuelle.sa_handler == SIG_IGN)
            sigaddset(&ignores, s);
    }
    ignoresRetenus = true;
}

Resultat executer(const Demande& d) {
    Resultat r;
    std::vector<char*> argv = argvDe(d.commande);
    std::vector<char*> envp;
    if (d.environnement) envp = argvDe(*d.environnement);
    // Made before fork: the child may not allocate.
    std::shared_ptr<const std::vector<sock_filter>> filtre;
    if (d.confine && !filtreHerite()) filtre = filtreDesCandidats(d.proteges);
    if (filtre && filtre->empty()) {
        r.erreurSysteme = ENOSYS;
        return r;
    }
    // Only a new identity may lose its way to what the command names,
    // unless the caller lends the way.
    const Passages passages =
        !d.descripteurs.empty()
            ? Passages(d.descripteurs)
            : Passages(d.identite.choisie ? d.commande : std::vector<std::string>{},
                       d.dossier);
    Canaux c;
    if (d.commande.empty() || !ouvrir(d, c)) {
        r.erreurSysteme = d.commande.empty() ? EINVAL : errno;
        return r;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        devenir(argv.data(), envp.empty() ? nullptr : envp.data(), d, passages,
                filtre.get(), d.fdEntree >= 0 ? d.fdEntree : c.in.lecture,
                d.fdSortie >= 0 ? d.fdSortie : c.out.ecriture,
                d.fdErreur >= 0 ? d.fdErreur : c.err.ecriture, c.echec.ecriture);
    }
    if (pid < 0) {
        r.erreurSysteme = errno;
        return r;
    }
    const auto echeance = Horloge::now() + d.limites.delai;
    fermer(c.in.lecture);
    fermer(c.out.ecriture);
    fermer(c.err.ecriture);
    fermer(c.echec.ecriture);

    const Echec echec = echecDuFils(c.echec.lecture);
    (echec.avantExec != 0 ? r.erreurSysteme : r.erreurLancement) = echec.erreur;
    if (echec.erreur != 0) fermer(c.in.ecriture);

    collecter(d, c, r, echeance);
    fermer(c.in.ecriture);
    fermer(c.out.lecture);
    fermer(c.err.lecture);
    attendre(pid, r.delaiDepasse || r.tropDeSortie || r.interrompu, echeance,
             d.limites.tempsCpu, r);
    if (!d.aRapporter.empty()) r.rapporte = lireRapporte(d.aRapporter, d.dossier);
    return r;
}

pid_t demarrer(const std::vector<std::string>& commande, int fdEntree, int fdSortie,
               int fdErreur, const std::vector<int>& groupes) {
    std::vector<char*> argv = argvDe(commande);
    Tube echec;
    if (commande.empty() || !ouvrirTube(echec)) return -1;
    Demande d;
    d.groupes = groupes;
    const Passages aucun({}, {});
    const pid_t pid = fork();
    if (pid == 0)
        devenir(argv.data(), nullptr, d, aucun, nullptr, fdEntree, fdSortie, fdErreur,
                echec.ecriture);
    fermer(echec.ecriture);
    if (pid < 0) {
        fermer(echec.lecture);
        return -1;
    }
    const int erreurExec = echecDuFils(echec.lecture).erreur;
    fermer(echec.lecture);
    if (erreurExec != 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        errno = erreurExec;
        return -1;
    }
    return pid;
}

bool adressesFixesPossibles() {
    // Tried once, on this thread, and put back: only its children inherit it.
    static const bool possibles = [] {
        const int avant = fixerLesAdresses();
        if (avant >= 0) personality(static_cast<unsigned long>(avant));
        return avant >= 0;
    }();
    return possibles;
}

}  // namespace lanceur
