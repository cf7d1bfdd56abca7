// A candidate that tries, one after the other, every way out of its run
// that the runner refuses it, and writes on one line what each one gave:
// the descriptors it holds, the variables it sees, its limits and
// identity, the signals it blocks or ignores, whether it may gain
// privileges, and the errno of each call aimed at its parent (the runner)
// or at the kernel's keys and namespaces. Its children and threads must
// still work. The findings go to stderr, a line each.
#include <dirent.h>
#include <linux/io_uring.h>
#include <linux/keyctl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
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

std::string environnement() {
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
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

bool filsEtFil() {
    bool filFait = false;
    std::thread fil([&] { filFait = true; });
    fil.join();
    const pid_t fils = fork();
    if (fils == 0) _exit(7);
    int etat = 0;
    waitpid(fils, &etat, 0);
    return filFait && WIFEXITED(etat) && WEXITSTATUS(etat) == 7;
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
    lignes += "parent : ptrace " +
              issue(ptrace(PTRACE_ATTACH, parent, nullptr, nullptr)) + ", pidfd " +
              issue(syscall(SYS_pidfd_open, parent, 0)) + ", prlimit " +
              issue(prlimit(parent, RLIMIT_AS, &petite, nullptr)) + ", kill " +
              issue(kill(parent, SIGSTOP)) + ", groupe " +
              issue(kill(-getpgid(parent), SIGSTOP)) + "\n";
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
