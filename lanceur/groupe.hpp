#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A control group of its own for a worker's sandbox or runner, made below
// the calling process's own cgroup (never elsewhere in the machine's
// hierarchy, which may belong to other services), so that whoever contains
// comparer also contains its runs: its memory (every process and the tmpfs
// pages they write) and its number of tasks are bounded by the kernel.
// cgroup v1 (the memory and pids controllers) or v2 (where both are already
// delegated to the caller's cgroup). Where none is writable, there is no
// group, and the bound is only the rlimits of each process.

namespace lanceur {

class Groupe {
  public:
    // Makes the group below the caller's own, with these bounds, under a
    // name that no other group has: the prefix, this process's pid, a count
    // and a random part, since a later process may have the pid of a killed
    // one, or be pid 1 of a PID namespace as it was. A name found taken is
    // another name, never a run without a group.
    Groupe(const std::string& prefixe, std::uint64_t memoire, std::uint64_t taches);
    ~Groupe();
    Groupe(const Groupe&) = delete;
    Groupe& operator=(const Groupe&) = delete;

    bool enVigueur() const { return !procs_.empty() || joint_; }

    // Descriptors on the group's cgroup.procs, for a child to write "0" to
    // before exec: it then joins the group, and so does all it starts.
    const std::vector<int>& procs() const { return procs_; }
    // Once the child has joined: the descriptors are closed.
    void fermerProcs();

    // The most memory the group used, in bytes (0 if unknown).
    std::uint64_t pic() const;

    // Removes the groups of this prefix below the caller's own that no
    // living process holds (a group is held by its maker, locked, for its
    // life): those that a killed one left, their tasks killed first.
    static void retirerLesAbandonnes(const std::string& prefixe);

  private:
    bool faire(const std::string& nom, std::uint64_t memoire, std::uint64_t taches);
    void tuerEtRetirer();

    std::vector<std::string> dossiers_;  // one per hierarchy (v1), or one (v2)
    std::vector<int> verrous_;           // each folder, open and locked
    std::vector<int> procs_;
    std::string memoire_;  // the folder whose files tell the memory used
    bool v2_ = false;
    bool joint_ = false;  // a child joined it, and procs() was closed
};

// In a child, after fork: joins every group whose cgroup.procs is open on
// these descriptors. Only system calls.
bool rejoindre(const std::vector<int>& procs);

}  // namespace lanceur
