/*
 * Turns a test's conditions into a request for the launcher, runs it, and copies the result into
 * an Execution. The two shorter ways to run a program only fill in a Conditions and go through the
 * same function, so the wrapper, the limits and the descriptors are handled in one place.
 * Private-mount scripts go straight to the launcher, without the wrapper. Killing a process and
 * reaping its orphans is separate and works on the test process's own children.
 */
#include "processus.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "lanceur/lanceur.hpp"

namespace {

// The command line: the wrapper's words, if any, then the program and its
// arguments.
std::vector<std::string> ligneDeCommande(const std::string& chemin,
                                         const std::vector<std::string>& arguments) {
    std::vector<std::string> mots;
    if (const char* enveloppe = std::getenv("ENVELOPPE_PROCESSUS")) {
        std::istringstream in(enveloppe);
        // Words split at whitespace only and quotes mean nothing, so a wrapper path containing a
        // space would become two arguments.
        for (std::string mot; in >> mot;) mots.push_back(mot);
    }
    mots.push_back(chemin);
    mots.insert(mots.end(), arguments.begin(), arguments.end());
    return mots;
}

// The variable being set is enough, even if empty: a limit of 5 s then becomes 60 s.
std::chrono::milliseconds limiteEffective(std::chrono::milliseconds limite) {
    return std::getenv("ENVELOPPE_PROCESSUS") != nullptr ? limite * 12 : limite;
}

// From the file's offset to its end, leaving the offset where it is.
std::string resteDe(int fd) {
    std::string reste;
    off_t position = lseek(fd, 0, SEEK_CUR);
    // A pipe has no offset, so lseek fails and the rest is empty.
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

}  // namespace

Execution executer(const std::string& chemin, const Conditions& c) {
    lanceur::Demande d;
    d.commande = ligneDeCommande(chemin, c.arguments);
    d.entree = c.entree;
    d.erreurEnMessages = c.erreurEnMessages;
    d.limites.delai = limiteEffective(c.limite);
    d.limites.memoire = static_cast<std::uint64_t>(c.limiteMemoireKo) * 1024;
    d.limites.pile = static_cast<std::uint64_t>(c.limitePileKo) * 1024;
    if (c.descripteurEntree >= 0) {
        // The duplicate shares its offset with the caller's descriptor, so a second run continues
        // where the first stopped, and closing it here leaves the caller's open.
        d.fdEntree = fcntl(c.descripteurEntree, F_DUPFD_CLOEXEC, 0);
    } else if (!c.fichierEntree.empty()) {
        d.fdEntree = open(c.fichierEntree.c_str(), O_RDONLY | O_CLOEXEC);
        // The default Execution has statut -1, so a file that cannot be opened looks like a run
        // that did not exit normally.
        if (d.fdEntree < 0) return {};
    }
    if (!c.fichierSortie.empty()) {
        d.fdSortie = open(c.fichierSortie.c_str(), O_WRONLY | O_CLOEXEC);
        if (d.fdSortie < 0) {
            fermer(d.fdEntree);
            return {};
        }
    }
    const lanceur::Resultat r = lanceur::executer(d);
    Execution e;
    e.sortie = r.sortie;
    e.erreur = r.erreur;
    e.messagesErreur = r.messagesErreur;
    e.statut = r.statut;
    e.signal = r.signal;
    e.expire = r.delaiDepasse;
    e.memoireMaxKo = r.memoireMaxKo;
    // Must come before fermer, which sets the descriptor to -1.
    if (d.fdEntree >= 0) e.resteDuFichier = resteDe(d.fdEntree);
    fermer(d.fdEntree);
    fermer(d.fdSortie);
    return e;
}

Execution executer(const std::string& chemin, const std::string& entree,
                   const std::vector<std::string>& arguments,
                   std::chrono::milliseconds limite) {
    Conditions c;
    c.entree = entree;
    c.arguments = arguments;
    c.limite = limite;
    return executer(chemin, c);
}

Execution executerDepuisFichier(const std::string& chemin, const std::string& fichier,
                                std::chrono::milliseconds limite) {
    Conditions c;
    c.fichierEntree = fichier;
    c.limite = limite;
    return executer(chemin, c);
}

std::string programme(const std::string& nom) {
    return std::string(DOSSIER_PROGRAMMES) + "/" + nom;
}

lanceur::Resultat dansUnMontagePrive(const std::string& script,
                                     const std::vector<std::string>& mots) {
    lanceur::Demande d;
    d.commande = {"/usr/bin/unshare", "--mount", "--propagation", "private",
                  "/bin/sh",          "-c",      script};
    d.commande.insert(d.commande.end(), mots.begin(), mots.end());
    d.limites.delai = DUREE_DES_TESTS;
    return lanceur::executer(d);
}

Descendance::Descendance() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

Descendance::~Descendance() { prctl(PR_SET_CHILD_SUBREAPER, 0); }

// Needs a live Descendance: otherwise orphans go to another reaper and ECHILD comes too early.
// waitpid(-1) takes every child of this process, so statuses awaited elsewhere would be lost.
bool Descendance::tuer(pid_t pid, std::chrono::seconds borne) {
    kill(pid, SIGKILL);
    const auto limite = std::chrono::steady_clock::now() + borne;
    while (std::chrono::steady_clock::now() < limite) {
        const pid_t fini = waitpid(-1, nullptr, WNOHANG);
        if (fini < 0 && errno == ECHILD) return true;
        // After a reaped child the loop tries again at once; it sleeps only when none has ended
        // yet.
        if (fini <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
