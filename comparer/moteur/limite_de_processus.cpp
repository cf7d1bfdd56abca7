#include "comparer/moteur/limite_de_processus.hpp"

#include <dirent.h>
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace comparer {

namespace {

// One process's tasks counted against the user's RLIMIT_NPROC: its threads,
// when its real uid is ours. The status file gives the real uid even of a
// process that is not dumpable, such as a runner, whose /proc entry is root's.
std::uint64_t tachesSiennes(const std::string& statut, uid_t uid) {
    std::ifstream fichier(statut);
    std::string champ;
    std::uint64_t reel = 0;
    bool sien = false;
    while (fichier >> champ) {
        if (champ == "Uid:") {
            fichier >> reel;
            sien = reel == uid;
        } else if (champ == "Threads:") {
            std::uint64_t fils = 0;
            fichier >> fils;
            return sien ? fils : 0;
        }
    }
    return 0;
}

std::uint64_t tachesDeLUtilisateur() {
    std::uint64_t taches = 0;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return taches;
    while (const dirent* e = readdir(proc)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        taches += tachesSiennes(std::string("/proc/") + e->d_name + "/status", getuid());
    }
    closedir(proc);
    return taches;
}

}  // namespace

// Room for comparer's runners and threads, and for what the user starts
// while comparer runs: the limit is the user's, shared with all of it. A
// fork loop of the runs still stops within it.
constexpr std::uint64_t MARGE_DE_TACHES = 1024;

std::uint64_t limiteDeProcessus(std::uint64_t parEssai, unsigned ouvriers) {
    if (parEssai == 0 || geteuid() == 0) return parEssai;
    return tachesDeLUtilisateur() + parEssai * ouvriers + MARGE_DE_TACHES;
}

}  // namespace comparer
