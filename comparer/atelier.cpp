#include "comparer/atelier.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lanceur/protocole.hpp"

namespace comparer {

namespace {

// The runner: beside comparer's own executable, unless COMPARER_EXECUTANT
// names another (the tests, which call comparer in their own process).
std::string cheminExecutant() {
    if (const char* chemin = std::getenv("COMPARER_EXECUTANT")) return chemin;
    char soi[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", soi, sizeof soi - 1);
    if (n <= 0) return "executant";
    std::string dossier(soi, static_cast<std::size_t>(n));
    return dossier.substr(0, dossier.rfind('/') + 1) + "executant";
}

std::string dossierCourant() {
    char ici[PATH_MAX];
    return getcwd(ici, sizeof ici) != nullptr ? ici : "/";
}

// The files of the machine's /tmp that must stay visible over the
// sandbox's fresh one: the runner itself and every word of the candidate's
// command that names a file there (its program, its script), read-only.
std::vector<std::string> dansTmp(const std::string& executant,
                                 const std::vector<std::string>& commande) {
    std::vector<std::string> chemins;
    std::vector<std::string> mots = commande;
    mots.push_back(executant);
    for (const std::string& mot : mots) {
        char reel[PATH_MAX];
        if (realpath(mot.c_str(), reel) != nullptr && std::strncmp(reel, "/tmp/", 5) == 0)
            chemins.emplace_back(reel);
    }
    return chemins;
}

// bwrap's words around the runner: a new PID namespace of which the runner
// is the init, no network, the file system read-only but for a fresh /tmp
// that anyone may write and the working directory, a new session, and the
// sandbox gone with comparer.
std::vector<std::string> bacASable(const std::string& executant,
                                   const std::vector<std::string>& commande,
                                   const std::vector<std::string>& ecrivables) {
    const std::string ici = dossierCourant();
    // The machine's /tmp, so that the runner empties only a /tmp of its own.
    struct stat tmp {};
    const std::string appareil =
        stat("/tmp", &tmp) == 0
            ? std::to_string(static_cast<unsigned long long>(tmp.st_dev))
            : "";
    std::vector<std::string> mots = {"bwrap",
                                     "--die-with-parent",
                                     "--unshare-pid",
                                     "--unshare-net",
                                     "--unshare-ipc",
                                     "--unshare-uts",
                                     "--new-session",
                                     "--ro-bind",
                                     "/",
                                     "/",
                                     "--dev",
                                     "/dev",
                                     "--proc",
                                     "/proc",
                                     "--perms",
                                     "01777",
                                     "--tmpfs",
                                     "/tmp"};
    // bwrap would make the folders above them, and above the working
    // directory, private to root; they are made open to read first.
    const std::vector<std::string> visibles = dansTmp(executant, commande);
    std::vector<std::string> sousTmp = visibles;
    if (ici.rfind("/tmp/", 0) == 0) sousTmp.push_back(ici + "/");
    for (const std::string& dossier : ecrivables)
        if (dossier.rfind("/tmp/", 0) == 0) sousTmp.push_back(dossier + "/");
    std::vector<std::string> dossiers;
    for (const std::string& chemin : sousTmp) {
        for (std::size_t fin = chemin.find('/', 5); fin != std::string::npos;
             fin = chemin.find('/', fin + 1)) {
            const std::string dossier = chemin.substr(0, fin);
            if (std::find(dossiers.begin(), dossiers.end(), dossier) != dossiers.end())
                continue;
            dossiers.push_back(dossier);
            mots.insert(mots.end(), {"--perms", "0755", "--dir", dossier});
        }
    }
    for (const std::string& chemin : visibles)
        mots.insert(mots.end(), {"--ro-bind", chemin, chemin});
    for (const std::string& dossier : ecrivables)
        mots.insert(mots.end(), {"--bind", dossier, dossier});
    mots.insert(mots.end(), {"--bind", ici, ici, "--chdir", ici, "--as-pid-1", "--",
                             executant, appareil});
    return mots;
}

// The first line of what the failed start wrote, without its newline.
std::string premiereLigne(int fd) {
    std::string texte;
    char tampon[512];
    for (ssize_t n; texte.size() < 4096 && (n = read(fd, tampon, sizeof tampon)) > 0;)
        texte.append(tampon, static_cast<std::size_t>(n));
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

}  // namespace

Atelier::~Atelier() { fermer(); }

std::string Atelier::lancerExecutant(bool dansLeBacASable,
                                     const std::vector<std::string>& visibles,
                                     const std::vector<std::string>& ecrivables) {
    const std::string executant = cheminExecutant();
    const std::vector<std::string> commande =
        dansLeBacASable ? bacASable(executant, visibles, ecrivables)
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
    const pid_t pid = lanceur::demarrer(commande, paire[1], paire[1], erreurs[1]);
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
    // The runner says it is ready with an empty result; a sandbox that
    // could not be made ends before it, with its reason on stderr.
    if (!lanceur::recevoirResultat(paire[0])) {
        close(paire[0]);
        std::string raison = premiereLigne(erreurs[0]);
        close(erreurs[0]);
        attendreFin(pid);
        return raison.empty() ? commande[0] + " s'est arrêté au démarrage" : raison;
    }
    close(erreurs[0]);
    socket_ = paire[0];
    pid_ = pid;
    isole_ = dansLeBacASable;
    return {};
}

std::string Atelier::demarrer(Isolement isolement,
                              const std::vector<std::string>& visibles,
                              const std::vector<std::string>& ecrivables) {
    std::string raison;
    if (isolement != Isolement::aucun) {
        raison = lancerExecutant(true, visibles, ecrivables);
        if (raison.empty() || echecSysteme_ || isolement == Isolement::exige)
            return raison;
    }
    const std::string horsBac = lancerExecutant(false, visibles, ecrivables);
    return horsBac.empty() ? raison : horsBac;
}

std::optional<lanceur::Resultat> Atelier::executer(const lanceur::Demande& demande,
                                                   bool (*arreter)()) {
    if (socket_ < 0 || !lanceur::envoyer(socket_, demande)) return {};
    return lanceur::recevoirResultat(socket_, arreter);
}

void Atelier::interrompre() {
    if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
}

void Atelier::fermer() {
    if (socket_ >= 0) {
        // The runner sees the end of its requests, stops the run in
        // progress, kills what is left, and ends.
        close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        attendreFin(pid_);
        pid_ = -1;
    }
}

lanceur::Identite identiteDesCandidats(int numero) {
    lanceur::Identite identite;
    if (geteuid() != 0) return identite;
    const auto id =
        static_cast<uid_t>(1'500'000'000 + 128 * static_cast<long>(getpid()) + numero);
    identite.uid = id;
    identite.gid = static_cast<gid_t>(id);
    identite.choisie = true;
    return identite;
}

std::string raisonDuLancement(int erreur, const lanceur::Identite& identite) {
    std::string raison = std::strerror(erreur);
    if (erreur != EACCES) return raison;
    // Under root the way to the file is open (the runner gives the
    // candidate a passage through the folders above it); the file itself
    // must let others read and run it.
    if (identite.choisie)
        return raison + " : le candidat s'exécute sous l'uid " +
               std::to_string(identite.uid) +
               ", qui n'a pas le droit de lire ou d'exécuter ce fichier : rendez-le "
               "lisible et exécutable par tous (chmod a+rx)";
    return raison + " : le candidat s'exécute sous votre uid " +
           std::to_string(getuid()) +
           ", qui n'a pas le droit de lire ou d'exécuter ce fichier ou de traverser un "
           "dossier au-dessus de lui : donnez-lui ces droits (chmod u+rx)";
}

std::uint64_t limiteDeProcessus(std::uint64_t parEssai) {
    if (parEssai == 0 || geteuid() == 0) return parEssai;
    std::uint64_t siens = 0;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* e = readdir(proc)) {
            if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
            struct stat s {};
            const std::string chemin = std::string("/proc/") + e->d_name;
            if (stat(chemin.c_str(), &s) == 0 && s.st_uid == getuid()) ++siens;
        }
        closedir(proc);
    }
    return siens + parEssai;
}

}  // namespace comparer
