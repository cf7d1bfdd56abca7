#include "lanceur/nettoyage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace lanceur {

namespace {

// The parent's pid from /proc/PID/stat, whose second field, the command's
// name in parentheses, may hold spaces and parentheses itself.
pid_t parentDe(const char* pid) {
    const std::string chemin = std::string("/proc/") + pid + "/stat";
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char tampon[512];
    const ssize_t n = read(fd, tampon, sizeof tampon - 1);
    close(fd);
    if (n <= 0) return -1;
    tampon[n] = '\0';
    const char* fin = std::strrchr(tampon, ')');
    if (fin == nullptr) return -1;
    char etat = 0;
    int parent = -1;
    if (std::sscanf(fin + 1, " %c %d", &etat, &parent) != 2) return -1;
    return parent;
}

// Reaps whatever has ended; true while some child is left.
bool recolter() {
    while (true) {
        const pid_t p = waitpid(-1, nullptr, WNOHANG);
        if (p > 0) continue;
        if (p < 0 && errno == EINTR) continue;
        return p == 0;
    }
}

}  // namespace

std::vector<pid_t> descendants() {
    std::unordered_map<pid_t, std::vector<pid_t>> enfants;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* e = readdir(proc)) {
            if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
            const pid_t parent = parentDe(e->d_name);
            if (parent > 0) enfants[parent].push_back(std::atoi(e->d_name));
        }
        closedir(proc);
    }
    std::vector<pid_t> trouves;
    std::vector<pid_t> aVoir{getpid()};
    while (!aVoir.empty()) {
        const pid_t p = aVoir.back();
        aVoir.pop_back();
        for (const pid_t enfant : enfants[p]) {
            trouves.push_back(enfant);
            aVoir.push_back(enfant);
        }
    }
    return trouves;
}

void tuerLesDescendants() {
    // Without any child, no process of a run is left: each orphan comes back
    // to this subreaper. The /proc walk is only for what is still running.
    while (recolter()) {
        for (const pid_t p : descendants()) kill(p, SIGKILL);
        usleep(100);
    }
}

void tuerToutLEspace() {
    // kill(-1) reaches every process of the namespace but the caller, in one
    // pass that no fork can slip through.
    while (recolter()) {
        kill(-1, SIGKILL);
        usleep(100);
    }
}

namespace {

int supprimer(const char* chemin, const struct stat*, int type, FTW* ftw) {
    if (ftw->level == 0) return 0;
    if (type == FTW_DP) {
        rmdir(chemin);
    } else {
        unlink(chemin);
    }
    return 0;
}

}  // namespace

void vider(const char* dossier) {
    nftw(dossier, supprimer, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

}  // namespace lanceur
