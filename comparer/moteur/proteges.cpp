/*
 * Builds, afresh at each call, the list of process ids that a candidate must leave alone. Runners
 * are the one part remembered between calls: noterExecutant() and oublierExecutant() keep them in
 * a list under a mutex, and processusProteges() merges it with the ids read from the system.
 */
#include "comparer/moteur/proteges.hpp"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace comparer {

namespace {

std::mutex verrou;

std::vector<pid_t>& executants() {
    static std::vector<pid_t> pids;
    return pids;
}

// The ids of comparer's threads, the main one among them: a signal sent to
// any of them by kill() reaches comparer.
void ajouterSesFilsDExecution(std::vector<pid_t>& pids) {
    DIR* taches = opendir("/proc/self/task");
    if (taches == nullptr) return;
    while (const dirent* e = readdir(taches)) {
        char* fin = nullptr;
        const long tid = std::strtol(e->d_name, &fin, 10);
        // Skips "." and "..", which are not numbers.
        if (fin != e->d_name && *fin == '\0' && tid > 0)
            pids.push_back(static_cast<pid_t>(tid));
    }
    closedir(taches);
}

}  // namespace

void noterExecutant(pid_t pid) {
    const std::lock_guard garde(verrou);
    executants().push_back(pid);
}

void oublierExecutant(pid_t pid) {
    const std::lock_guard garde(verrou);
    std::erase(executants(), pid);
}

std::vector<pid_t> processusProteges() {
    std::vector<pid_t> pids = {getpid()};
    // A parent id of 1 is init, and 0 a parent outside this PID namespace: neither is listed.
    if (getppid() > 1) pids.push_back(getppid());
    ajouterSesFilsDExecution(pids);
    {
        const std::lock_guard garde(verrou);
        pids.insert(pids.end(), executants().begin(), executants().end());
    }
    // unique() drops adjacent repeats only, hence the sort; the main thread's id equals getpid()
    // and comes twice.
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
    return pids;
}

}  // namespace comparer
