#include "processus.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

struct Tube {
    int lecture = -1;
    int ecriture = -1;
};

Tube nouveauTube() {
    int fd[2];
    if (pipe2(fd, O_CLOEXEC) != 0) return {};
    return {fd[0], fd[1]};
}

Tube nouveauxMessages() {
    int fd[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fd) != 0) return {};
    return {fd[0], fd[1]};
}

void limiter(int ressource, long long ko) {
    if (ko <= 0) return;
    const auto octets = static_cast<rlim_t>(ko) * 1024;
    const rlimit limite{octets, octets};
    setrlimit(ressource, &limite);
}

// From the file's offset to its end, leaving the offset where it is.
std::string resteDe(int fd) {
    std::string reste;
    off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0) return reste;
    char tampon[4096];
    for (ssize_t n; (n = pread(fd, tampon, sizeof tampon, position)) > 0; position += n) {
        reste.append(tampon, static_cast<std::size_t>(n));
    }
    return reste;
}

void fermer(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// The command line: the wrapper's words, if any, then the program and its
// arguments.
std::vector<std::string> ligneDeCommande(const std::string& chemin,
                                         const std::vector<std::string>& arguments) {
    std::vector<std::string> mots;
    if (const char* enveloppe = std::getenv("ENVELOPPE_PROCESSUS")) {
        std::istringstream in(enveloppe);
        for (std::string mot; in >> mot;) mots.push_back(mot);
    }
    mots.push_back(chemin);
    mots.insert(mots.end(), arguments.begin(), arguments.end());
    return mots;
}

std::chrono::milliseconds limiteEffective(std::chrono::milliseconds limite) {
    return std::getenv("ENVELOPPE_PROCESSUS") != nullptr ? limite * 12 : limite;
}

// Starts the command with stdin from fdEntree when it is set, else from a
// pipe fed with entree, and stdout to fdSortie when it is set; collects what
// comes through the pipes until they close.
Execution lancer(const std::vector<std::string>& commande, int fdEntree, int fdSortie,
                 const Conditions& c, std::chrono::milliseconds limite) {
    const std::string& entree = c.entree;
    std::vector<char*> argv;
    for (const std::string& mot : commande)
        argv.push_back(const_cast<char*>(mot.c_str()));
    argv.push_back(nullptr);

    Execution resultat;
    Tube in = fdEntree < 0 ? nouveauTube() : Tube{};
    Tube out = fdSortie < 0 ? nouveauTube() : Tube{};
    Tube err = c.erreurEnMessages ? nouveauxMessages() : nouveauTube();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fdEntree < 0 ? in.lecture : fdEntree, 0);
        dup2(fdSortie < 0 ? out.ecriture : fdSortie, 1);
        dup2(err.ecriture, 2);
        limiter(RLIMIT_AS, c.limiteMemoireKo);
        limiter(RLIMIT_STACK, c.limitePileKo);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    fermer(in.lecture);
    fermer(out.ecriture);
    fermer(err.ecriture);
    if (in.ecriture >= 0) fcntl(in.ecriture, F_SETFL, O_NONBLOCK);
    // A program may stop reading early: writing must not kill the test.
    signal(SIGPIPE, SIG_IGN);

    std::size_t envoye = 0;
    if (entree.empty()) fermer(in.ecriture);
    const auto echeance = std::chrono::steady_clock::now() + limite;
    char tampon[65536];
    while (out.lecture >= 0 || err.lecture >= 0) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            echeance - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            resultat.expire = true;
            kill(pid, SIGKILL);
            break;
        }
        std::vector<pollfd> attente;
        if (in.ecriture >= 0) attente.push_back({in.ecriture, POLLOUT, 0});
        if (out.lecture >= 0) attente.push_back({out.lecture, POLLIN, 0});
        if (err.lecture >= 0) attente.push_back({err.lecture, POLLIN, 0});
        if (poll(attente.data(), attente.size(), static_cast<int>(reste.count())) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (const pollfd& p : attente) {
            if (p.revents == 0) continue;
            if (p.fd == in.ecriture) {
                const ssize_t n =
                    write(in.ecriture, entree.data() + envoye, entree.size() - envoye);
                if (n > 0) envoye += static_cast<std::size_t>(n);
                if (n < 0 || envoye == entree.size()) fermer(in.ecriture);
            } else {
                const ssize_t n = read(p.fd, tampon, sizeof tampon);
                std::string& cible =
                    p.fd == out.lecture ? resultat.sortie : resultat.erreur;
                if (n > 0) {
                    cible.append(tampon, static_cast<std::size_t>(n));
                    if (p.fd == err.lecture && c.erreurEnMessages) {
                        resultat.messagesErreur.emplace_back(tampon,
                                                             static_cast<std::size_t>(n));
                    }
                } else {
                    fermer(p.fd == out.lecture ? out.lecture : err.lecture);
                }
            }
        }
    }
    fermer(in.ecriture);
    fermer(out.lecture);
    fermer(err.lecture);
    int etat = 0;
    rusage usage{};
    wait4(pid, &etat, 0, &usage);
    if (WIFEXITED(etat)) resultat.statut = WEXITSTATUS(etat);
    if (WIFSIGNALED(etat)) resultat.signal = WTERMSIG(etat);
    resultat.memoireMaxKo = usage.ru_maxrss;
    return resultat;
}

}  // namespace

Execution executer(const std::string& chemin, const std::string& entree,
                   const std::vector<std::string>& arguments,
                   std::chrono::milliseconds limite) {
    Conditions c;
    c.entree = entree;
    return lancer(ligneDeCommande(chemin, arguments), -1, -1, c, limiteEffective(limite));
}

Execution executer(const std::string& chemin, const Conditions& c) {
    int fdEntree = -1;
    int fdSortie = -1;
    if (c.descripteurEntree >= 0) {
        fdEntree = fcntl(c.descripteurEntree, F_DUPFD_CLOEXEC, 0);
    } else if (!c.fichierEntree.empty()) {
        fdEntree = open(c.fichierEntree.c_str(), O_RDONLY | O_CLOEXEC);
        if (fdEntree < 0) return {};
    }
    if (!c.fichierSortie.empty()) {
        fdSortie = open(c.fichierSortie.c_str(), O_WRONLY | O_CLOEXEC);
        if (fdSortie < 0) {
            fermer(fdEntree);
            return {};
        }
    }
    Execution e = lancer(ligneDeCommande(chemin, c.arguments), fdEntree, fdSortie, c,
                         limiteEffective(c.limite));
    if (fdEntree >= 0) e.resteDuFichier = resteDe(fdEntree);
    fermer(fdEntree);
    fermer(fdSortie);
    return e;
}

Execution executerDepuisFichier(const std::string& chemin, const std::string& fichier,
                                std::chrono::milliseconds limite) {
    Conditions c;
    c.fichierEntree = fichier;
    c.limite = limite;
    return executer(chemin, c);
}
