#pragma once
#include <linux/filter.h>
#include <sys/types.h>

#include <memory>
#include <vector>

// The system calls that a candidate's process is refused: what lets it
// reach another process (process_vm_*, pidfd_*, and ptrace, signals and
// limits aimed at the runner, comparer or their groups), the kernel's keys, new
// namespaces and mounts, io_uring, BPF, perf and userfaultfd, modules and kexec,
// POSIX message queues. A
// refused call fails with EPERM; clone3, whose flags a filter cannot read, fails with
// ENOSYS so that the C library falls back to clone, whose flags it reads.

namespace lanceur {

// The filter as a BPF program, made by the parent (it allocates), for a
// child to load between fork and exec; made again only when autres changes.
// Its rules name the calling process, its parent, autres and their process
// groups as the ones a candidate may neither signal nor trace; it leaves out
// the rules that this process holds already (chargerLeFiltreDeLExecutant).
// Empty when libseccomp could not make it.
std::shared_ptr<const std::vector<sock_filter>> filtreDesCandidats(
    const std::vector<pid_t>& autres = {});

// The runner's own filter, loaded once, before any other is made, and
// inherited by every run, for far less than it takes to load one: the
// rules that name no process; and, for the init of a PID namespace (init),
// every rule, itself protected as the caller, kill(-1) aside (it empties the
// namespace with it, and a run there reaches with it only its own
// processes), after it joined a new session keyring, which its runs then
// share, empty, out of reach of the key calls. The filters made since hold
// the rest, or nothing (filtreHerite()). false when the kernel refused it:
// the filters then hold every rule.
bool chargerLeFiltreDeLExecutant(bool init);

// Every rule is inherited: a run loads no filter of its own, and joins no
// session keyring.
bool filtreHerite();

// In the child, just before exec: no new privileges (setuid programs run
// as the candidate), then the filter. Only system calls, safe after fork.
// false when the kernel refused it.
bool chargerLeFiltre(const std::vector<sock_filter>& filtre);

}  // namespace lanceur
