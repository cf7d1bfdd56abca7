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
    // Makes the group, NAME below the caller's own, with these bounds.
    Groupe(const std::string& nom, std::uint64_t memoire, std::uint64_t taches);
    ~Groupe();
    Groupe(const Groupe&) = delete;
    Groupe& operator=(const Groupe&) = delete;

    bool enVigueur() const { return !procs_.empty() || joint_; }
    // Not made because a group of that name was there already.
    bool nomPris() const { return nomPris_; }

    // Descriptors on the group's cgroup.procs, for a child to write "0" to
    // before exec: it then joins the group, and so does all it starts.
    const std::vector<int>& procs() const { return procs_; }
    // Once the child has joined: the descriptors are closed.
    void fermerProcs();

    // The most memory the group used, in bytes (0 if unknown).
    std::uint64_t pic() const;

  private:
    void tuerEtRetirer();

    std::vector<std::string> dossiers_;  // one per hierarchy (v1), or one (v2)
    std::vector<int> procs_;
    std::string memoire_;  // the folder whose files tell the memory used
    bool v2_ = false;
    bool joint_ = false;  // a child joined it, and procs() was closed
    bool nomPris_ = false;
};

// In a child, after fork: joins every group whose cgroup.procs is open on
// these descriptors. Only system calls.
bool rejoindre(const std::vector<int>& procs);

}  // namespace lanceur
