#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "lanceur/demande.hpp"

// Starts a command as a process, with no shell, feeds it its input, collects
// what it writes and how it ended, under limits, and kills what it leaves in
// its process group. The one place that starts processes, for comparer, its
// runner, the process tests and the benchmarks.

namespace lanceur {

// Runs the request to its end: the process's exit, or its time limit or
// output cap, after which its process group is killed. A process that
// closes its outputs is still waited for until the time limit.
Resultat executer(const Demande& demande);

// Starts the command with stdin, stdout and stderr on the given descriptors
// (-1: inherited) and returns its pid, or -1 with errno set. For a
// long-lived helper that the caller talks to and reaps itself. groupes: the
// cgroup.procs of the control groups that it joins before exec.
pid_t demarrer(const std::vector<std::string>& commande, int fdEntree, int fdSortie,
               int fdErreur = -1, const std::vector<int>& groupes = {});

// The signals that this process ignores, noted once: from then on a child
// gives back to the default only those (a caught one is reset by exec
// itself), instead of every signal. For a process that no longer changes
// what it ignores, the runner.
void retenirLesSignauxIgnores();

// Whether this process leads a session with no terminal, noted once: from
// then on a child gets a process group of its own in that session, which no
// terminal can join, instead of a session of its own. For the runner,
// which its caller started so.
void retenirLaSession();

// Whether this machine lets a process lay out its addresses the same at
// every run (no randomization: a container's filter may refuse it), as a
// confined run then does.
bool adressesFixesPossibles();

}  // namespace lanceur
