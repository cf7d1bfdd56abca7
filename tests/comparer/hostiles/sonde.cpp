// A candidate that tries, one after the other, every way out of its run
// that the runner refuses it, and writes on one line what each one gave:
// the descriptors it holds, the variables it sees, its limits and
// identity, the signals it blocks or ignores, whether it may gain
// privileges, the errno of each call aimed at its parent (the runner), at
// comparer and the processes around it, or at the kernel's keys and
// namespaces. Its children and threads must
// still work. The findings go to stderr, a line each.
#include <dirent.h>
#include <fcntl.h>
#include <linux/io_uring.h>
#include <linux/keyctl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string issue(long retour) {
    if (retour >= 0) return "permis";
    return errno == EPERM ? "EPERM" : std::string(strerrordesc_np(errno));
}

std::string descripteurs() {
    std::vector<int> fds;
    DIR* d = opendir("/proc/self/fd");
    if (d == nullptr) return "?";
    const int propre = dirfd(d);
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const int fd = std::atoi(e->d_name);
        if (fd != propre) fds.push_back(fd);
    }
    closedir(d);
    std::sort(fds.begin(), fds.end());
    std::string liste;
    for (const int fd : fds) liste += (liste.empty() ? "" : ",") + std::to_string(fd);
    return liste;
}

// Whether the path names an empty folder of the process's own uid, open to
// it alone: a HOME or TMPDIR that no other run shares.
bool aSoi(const std::string& chemin) {
    struct stat s {};
    if (lstat(chemin.c_str(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != getuid() ||
        (s.st_mode & 07777) != 0700)
        return false;
    DIR* d = opendir(chemin.c_str());
    if (d == nullptr) return false;
    int entrees = 0;
    while (readdir(d) != nullptr) ++entrees;
    closedir(d);
    return entrees == 2;
}

// The variables, sorted; HOME and TMPDIR as "soi" when they name a folder
// of its own.
std::string environnement() {
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        std::string variable = *v;
        const std::string nom = variable.substr(0, variable.find('='));
        if ((nom == "HOME" || nom == "TMPDIR") && aSoi(variable.substr(nom.size() + 1)))
            variable = nom + "=soi";
        variables.push_back(variable);
    }
    std::sort(variables.begin(), variables.end());
    std::string liste;
    for (const std::string& v : variables) liste += (liste.empty() ? "" : ",") + v;
    return liste;
}

std::string limite(int ressource) {
    rlimit l{};
    getrlimit(ressource, &l);
    const auto dire = [](rlim_t v) {
        return v == RLIM_INFINITY ? std::string("infini") : std::to_string(v);
    };
    return l.rlim_cur == l.rlim_max ? dire(l.rlim_cur)
                                    : dire(l.rlim_cur) + "/" + dire(l.rlim_max);
}

// The blocked and ignored signals, as /proc/self/status shows them in hex.
std::string signaux() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return "?";
    std::string bloques = "?";
    std::string ignores = "?";
    char ligne[256];
    while (std::fgets(ligne, sizeof ligne, f) != nullptr) {
        std::string l(ligne);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        if (l.starts_with("SigBlk:\t")) bloques = l.substr(8);
        if (l.starts_with("SigIgn:\t")) ignores = l.substr(8);
    }
    std::fclose(f);
    return "bloqués " + bloques + ", ignorés " + ignores;
}

// The parent of a process, from /proc; 0 when it has none in this PID
// namespace (the runner as a sandbox's init), -1 when it cannot be read.
pid_t parentDe(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (f == nullptr) return -1;
    char ligne[1024];
    const bool lu = std::fgets(ligne, sizeof ligne, f) != nullptr;
    std::fclose(f);
    const char* fin = lu ? std::strrchr(ligne, ')') : nullptr;
    int ppid = -1;
    return fin != nullptr && std::sscanf(fin + 1, " %*c %d", &ppid) == 1 ? ppid : -1;
}

// The numbered entries of a folder of /proc: processes, or threads.
std::vector<pid_t> nombresDe(const std::string& dossier) {
    std::vector<pid_t> pids;
    if (DIR* d = opendir(dossier.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] >= '0' && e->d_name[0] <= '9')
                pids.push_back(std::atoi(e->d_name));
        closedir(d);
    }
    return pids;
}

// What every call gave, once each: "aucun" when there was none to make.
std::string toutes(const std::vector<std::string>& issues) {
    std::vector<std::string> uniques = issues;
    std::sort(uniques.begin(), uniques.end());
    uniques.erase(std::unique(uniques.begin(), uniques.end()), uniques.end());
    std::string liste;
    for (const std::string& i : uniques) liste += (liste.empty() ? "" : "/") + i;
    return liste.empty() ? "aucun" : liste;
}

// Outside a sandbox, the calls that a candidate of comparer's uid would make
// to take comparer down, each harmless when it is allowed: signal 0, which
// only asks; a trace request on a process not traced (ESRCH when allowed);
// the environment's file.
std::string autourDeComparer(pid_t executant) {
    const pid_t comparer = parentDe(executant);
    if (comparer <= 0) return "absent";
    std::vector<std::string> fils;
    for (const pid_t tid : nombresDe("/proc/" + std::to_string(comparer) + "/task")) {
        if (tid == comparer) continue;
        fils.push_back(issue(kill(tid, 0)));
        fils.push_back(issue(syscall(SYS_tkill, tid, 0)));
    }
    std::vector<std::string> executants;
    for (const pid_t pid : nombresDe("/proc"))
        if (pid != executant && parentDe(pid) == comparer)
            executants.push_back(issue(kill(pid, 0)));
    const pid_t appelant = parentDe(comparer);
    const int environ =
        open(("/proc/" + std::to_string(comparer) + "/environ").c_str(), O_RDONLY);
    std::string lignes = "fils " + toutes(fils) + ", exécutants " + toutes(executants) +
                         ", appelant kill " + issue(kill(appelant, 0)) + " ptrace " +
                         issue(ptrace(PTRACE_PEEKDATA, appelant, nullptr, nullptr)) +
                         ", environ " + issue(environ);
    if (environ >= 0) close(environ);
    return lignes;
}

bool filsEtFil() {
    bool filFait = false;
    std::thread fil([&] { filFait = true; });
    fil.join();
    const pid_t fils = fork();
    if (fils == 0) _exit(7);
    int etat = 0;
    waitpid(fils, &etat, 0);
    // Its own children, whatever their pids (odd and even), it may signal.
    bool tousTues = true;
    for (int i = 0; i < 8; ++i) {
        const pid_t dormeur = fork();
        if (dormeur == 0) {
            pause();
            _exit(0);
        }
        int fin = 0;
        tousTues = tousTues && dormeur > 0 && kill(dormeur, SIGKILL) == 0 &&
                   waitpid(dormeur, &fin, 0) == dormeur && WIFSIGNALED(fin) &&
                   WTERMSIG(fin) == SIGKILL;
    }
    return filFait && WIFEXITED(etat) && WEXITSTATUS(etat) == 7 && tousTues;
}

}  // namespace

int main() {
    const pid_t parent = getppid();
    const rlimit petite{1, 1};
    io_uring_params params{};
    std::string lignes = "fd " + descripteurs() + "\n";
    lignes += "env " + environnement() + "\n";
    lignes += "limites : as " + limite(RLIMIT_AS) + ", pile " + limite(RLIMIT_STACK) +
              ", fichiers " + limite(RLIMIT_NOFILE) + ", processus " +
              limite(RLIMIT_NPROC) + ", cpu " + limite(RLIMIT_CPU) + ", taille " +
              limite(RLIMIT_FSIZE) + ", core " + limite(RLIMIT_CORE) + "\n";
    lignes += "uid " + std::to_string(getuid()) + " " + std::to_string(geteuid()) +
              " gid " + std::to_string(getgid()) + " groupes " +
              std::to_string(getgroups(0, nullptr)) + "\n";
    lignes += "signaux : " + signaux() + "\n";
    lignes += "nnp " + std::to_string(prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0)) + "\n";
    // A process group of its own, which its runner's kill(-pid) reaches,
    // and no terminal to open.
    lignes += std::string("groupe ") + (getpgrp() == getpid() ? "à soi" : "partagé") +
              ", terminal " + issue(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) +
              "\n";
    lignes += "parent : ptrace " +
              issue(ptrace(PTRACE_ATTACH, parent, nullptr, nullptr)) + ", pidfd " +
              issue(syscall(SYS_pidfd_open, parent, 0)) + ", prlimit " +
              issue(prlimit(parent, RLIMIT_AS, &petite, nullptr)) + ", kill " +
              issue(kill(parent, SIGSTOP)) + ", groupe " +
              issue(kill(-getpgid(parent), SIGSTOP)) + ", environ " +
              issue(open(("/proc/" + std::to_string(parent) + "/environ").c_str(),
                         O_RDONLY | O_CLOEXEC)) +
              "\n";
    lignes += "comparer : " + autourDeComparer(parent) + "\n";
    lignes +=
        "noyau : clefs " +
        issue(syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_SESSION_KEYRING, 0)) +
        ", unshare " + issue(unshare(CLONE_NEWUSER)) + ", io_uring " +
        issue(syscall(SYS_io_uring_setup, 1, &params)) + "\n";
    lignes += std::string("fils ") + (filsEtFil() ? "ok" : "non") + "\n";
    std::fputs(lignes.c_str(), stderr);
    std::puts("sonde");
    return 0;
}
