#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// Ends every process that a run left behind, for a runner that starts runs
// one at a time and must start each one alone.

namespace lanceur {

// The pids of every descendant of the calling process, from /proc.
std::vector<pid_t> descendants();

// Kills every descendant and reaps them, until none is left. For a runner
// that is a child subreaper (PR_SET_CHILD_SUBREAPER), to which every orphan
// of its runs comes back, however it left its group or session.
void tuerLesDescendants();

// Kills every other process of the PID namespace, of which the caller is
// the init, and reaps them all.
void tuerToutLEspace();

// Empties the folder (a private /tmp), leaving the folder itself, however
// deep or long the paths below it; and garder, a name at its top, when
// given.
void vider(const char* dossier, const std::string& garder = {});

// The names at the top of a folder, and the removal of every other name
// there, with all below it: a sandbox's /dev, whose devices stay, as the
// runner found it.
std::vector<std::string> nomsDe(const char* dossier);
void retirerSaufCeuxDe(const char* dossier, const std::vector<std::string>& noms);

// Removes every System V shared memory segment, semaphore set and message
// queue of the IPC namespace (a sandbox's own).
void viderLaMemoirePartagee();

// The folders of the machine that every user may write (/tmp, /var/tmp,
// /run/lock, /dev/shm, ...), as far as three levels below / (not /proc
// nor /sys), and none below another one of them.
std::vector<std::string> dossiersOuvertsATous();

// Removes what the uid owns in a folder that every user shares, with all
// that lies below it, however deep or closed, and the same in each folder
// below it that all may write; and the System V objects that the uid made:
// a run's leftovers, when its uid is its own.
void viderCeQuiEstA(const char* dossier, uid_t uid);
void viderLaMemoirePartageeDe(uid_t uid);

}  // namespace lanceur
