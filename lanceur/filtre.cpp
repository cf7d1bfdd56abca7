#include "lanceur/filtre.hpp"

#include <linux/keyctl.h>
#include <linux/sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>

namespace lanceur {

namespace {

// The kernel's keys: a candidate's own session keyring is made for it
// before the filter, so the runner may not be refused them.
constexpr int CLES[] = {SCMP_SYS(keyctl), SCMP_SYS(add_key), SCMP_SYS(request_key)};

// What the filter says no to, whatever the arguments.
constexpr int REFUSES[] = {
    SCMP_SYS(process_vm_readv),
    SCMP_SYS(process_vm_writev),
    SCMP_SYS(pidfd_open),
    SCMP_SYS(pidfd_getfd),
    SCMP_SYS(pidfd_send_signal),
    SCMP_SYS(bpf),
    SCMP_SYS(perf_event_open),
    SCMP_SYS(userfaultfd),
    SCMP_SYS(io_uring_setup),
    SCMP_SYS(io_uring_enter),
    SCMP_SYS(io_uring_register),
    SCMP_SYS(unshare),
    SCMP_SYS(setns),
    SCMP_SYS(mount),
    SCMP_SYS(umount2),
    SCMP_SYS(pivot_root),
    SCMP_SYS(move_mount),
    SCMP_SYS(open_tree),
    SCMP_SYS(fsopen),
    SCMP_SYS(fsmount),
    SCMP_SYS(kexec_load),
    SCMP_SYS(kexec_file_load),
    SCMP_SYS(init_module),
    SCMP_SYS(finit_module),
    SCMP_SYS(delete_module),
    SCMP_SYS(acct),
    SCMP_SYS(swapon),
    SCMP_SYS(swapoff),
    SCMP_SYS(reboot),
    // A POSIX message queue outlives its run, and no emptying finds it
    // without the queues' file system mounted.
    SCMP_SYS(mq_open),
};

// The clone flags that make a namespace.
constexpr std::uint64_t NOUVEAUX_ESPACES[] = {CLONE_NEWNS,    CLONE_NEWUTS, CLONE_NEWIPC,
                                              CLONE_NEWUSER,  CLONE_NEWPID, CLONE_NEWNET,
                                              CLONE_NEWCGROUP};

// A pid_t argument as the kernel reads it: its low 32 bits.
constexpr std::uint64_t PID = 0xffffffff;

std::uint64_t commePid(pid_t pid) { return static_cast<std::uint32_t>(pid); }

// A condition on argument n of the call (libseccomp's SCMP_A0... macros
// are C compound literals).
scmp_arg_cmp argument(unsigned n, scmp_compare comparaison, std::uint64_t a,
                      std::uint64_t b = 0) {
    return scmp_arg_cmp{n, comparaison, a, b};
}

// A rule given twice is one rule.
bool refuser(scmp_filter_ctx ctx, int appel, std::uint64_t pid) {
    const int fait = seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), appel, 1,
                                      argument(0, SCMP_CMP_MASKED_EQ, PID, pid));
    return fait == 0 || fait == -EEXIST;
}

// A trace aimed at the process. A process may trace its own threads
// (LeakSanitizer does), never these.
bool refuserLaTrace(scmp_filter_ctx ctx, pid_t pid) {
    const int fait =
        seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(ptrace), 1,
                         argument(1, SCMP_CMP_MASKED_EQ, PID, commePid(pid)));
    return fait == 0 || fait == -EEXIST;
}

// The processes that a candidate may not signal: the caller (its runner,
// the parent of every candidate) and the caller's parent (comparer, when
// the runner is not the init of a sandbox), the others that the caller
// names (comparer's threads, which kill() reaches by their ids, its other
// runners, its parent), their groups (a candidate has a session and a
// group of its own), and every process at once (-1) unless toutSaufInit:
// the init of a PID namespace reaches with -1 what its runs left, and a
// run there reaches with it only its own processes.
bool protegerLAppelant(scmp_filter_ctx ctx, const std::vector<pid_t>& autres,
                       bool toutSaufInit = false) {
    std::vector<pid_t> proteges = {getpid()};
    std::vector<pid_t> groupes = {getpgrp()};
    if (!toutSaufInit) groupes.push_back(1);
    if (getppid() > 0) proteges.push_back(getppid());
    proteges.insert(proteges.end(), autres.begin(), autres.end());
    bool ok = true;
    for (const pid_t pid : proteges) {
        if (pid <= 0) continue;
        for (const int appel : {SCMP_SYS(kill), SCMP_SYS(tkill), SCMP_SYS(tgkill),
                                SCMP_SYS(rt_sigqueueinfo), SCMP_SYS(rt_tgsigqueueinfo)})
            ok = ok && refuser(ctx, appel, commePid(pid));
        ok = ok && refuserLaTrace(ctx, pid);
        const pid_t groupe = getpgid(pid);
        if (groupe > 0 && !(toutSaufInit && groupe == 1) &&
            std::find(groupes.begin(), groupes.end(), groupe) == groupes.end())
            groupes.push_back(groupe);
    }
    for (const pid_t groupe : groupes)
        if (groupe > 0 && !(toutSaufInit && groupe == 1))
            ok = ok && refuser(ctx, SCMP_SYS(kill), commePid(-groupe));
    // Limits: only a process's own (pid 0).
    return ok && seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(prlimit64), 1,
                                  argument(0, SCMP_CMP_NE, 0)) == 0;
}

// The rules that do not name a process: every process of the runs may get
// them, the runner too.
bool reglesCommunes(scmp_filter_ctx ctx) {
    for (const int appel : REFUSES)
        if (seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), appel, 0) != 0) return false;
    for (const std::uint64_t drapeau : NOUVEAUX_ESPACES)
        if (seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                             argument(0, SCMP_CMP_MASKED_EQ, drapeau, drapeau)) != 0)
            return false;
    return seccomp_rule_add(ctx, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
}

// The candidate's own: the keys, and the processes it may not reach.
bool reglesPropres(scmp_filter_ctx ctx, const std::vector<pid_t>& autres,
                   bool toutSaufInit = false) {
    for (const int appel : CLES)
        if (seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EPERM), appel, 0) != 0) return false;
    return protegerLAppelant(ctx, autres, toutSaufInit);
}

// The filter's BPF program, as libseccomp writes it to a descriptor.
std::vector<sock_filter> exporter(scmp_filter_ctx ctx) {
    std::vector<sock_filter> programme;
    const int fd = memfd_create("filtre", MFD_CLOEXEC);
    if (fd < 0) return programme;
    if (seccomp_export_bpf(ctx, fd) == 0) {
        const off_t taille = lseek(fd, 0, SEEK_END);
        if (taille > 0 && taille % static_cast<off_t>(sizeof(sock_filter)) == 0) {
            programme.resize(static_cast<std::size_t>(taille) / sizeof(sock_filter));
            const auto octets = static_cast<std::size_t>(taille);
            if (pread(fd, programme.data(), octets, 0) != static_cast<ssize_t>(octets))
                programme.clear();
        }
    }
    close(fd);
    return programme;
}

// What the runner loads and its runs inherit, and what each run adds.
enum class Herite { rien, communes, tout };

// The common rules, and the candidate's own (for the init of a PID
// namespace, kill(-1) allowed, see protegerLAppelant).
std::vector<sock_filter> fabriquer(const std::vector<pid_t>& autres, bool communes,
                                   bool propres, bool pourLInit = false) {
    scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    if (ctx == nullptr) return {};
    std::vector<sock_filter> programme;
    // The filter is loaded by hand in the child, not by libseccomp. Its
    // calls are sorted in a binary tree: a call goes through a few of its
    // tests, not all of them, and so does the kernel, which runs the filter
    // on every call number when it loads it.
    if (seccomp_attr_set(ctx, SCMP_FLTATR_CTL_NNP, 0) == 0 &&
        seccomp_attr_set(ctx, SCMP_FLTATR_CTL_OPTIMIZE, 2) == 0 &&
        (!communes || reglesCommunes(ctx)) &&
        (!propres || reglesPropres(ctx, autres, pourLInit)))
        programme = exporter(ctx);
    seccomp_release(ctx);
    return programme;
}

// What this process holds already, which its children inherit.
std::atomic<Herite> herite{Herite::rien};

}  // namespace

std::shared_ptr<const std::vector<sock_filter>> filtreDesCandidats(
    const std::vector<pid_t>& autres) {
    // Made again only when the processes to protect change.
    static std::mutex verrou;
    static std::vector<pid_t> derniers;
    static std::shared_ptr<const std::vector<sock_filter>> filtre;
    const std::lock_guard garde(verrou);
    if (!filtre || autres != derniers) {
        filtre = std::make_shared<const std::vector<sock_filter>>(
            fabriquer(autres, herite == Herite::rien, true));
        derniers = autres;
    }
    return filtre;
}

bool chargerLeFiltreDeLExecutant(bool init) {
    // The init of a PID namespace holds every rule: its runs get its
    // session keyring, new and empty, which no key call of theirs reaches.
    const bool tout =
        init && syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) >= 0;
    const std::vector<sock_filter> programme = fabriquer({}, true, tout, tout);
    if (!chargerLeFiltre(programme)) return false;
    herite = tout ? Herite::tout : Herite::communes;
    return true;
}

bool filtreHerite() { return herite == Herite::tout; }

bool chargerLeFiltre(const std::vector<sock_filter>& filtre) {
    if (filtre.empty()) return false;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    const sock_fprog programme{static_cast<unsigned short>(filtre.size()),
                               const_cast<sock_filter*>(filtre.data())};
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme) == 0;
}

}  // namespace lanceur
