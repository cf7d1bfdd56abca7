#pragma once
#include <string>

// What a comparer makes under a name of its own and must not leave behind
// (its scratch folder, its cgroups, a report being written) it holds by a
// lock (flock) for as long as it lives: the kernel drops the lock when the
// process ends, however it ends. So a later comparer that finds one with no
// lock knows that its maker is gone, and removes it.

namespace lanceur {

// Locks fd, just opened on what this process made at chemin. False when
// chemin is no longer that file or folder: another process took it, between
// its making and this lock, for one that nobody holds, and is removing it.
// The maker then makes another under a new name.
bool tenir(int fd, const std::string& chemin);

// A descriptor on chemin, locked, when no living process holds it: the
// caller removes it, then closes the descriptor. -1 when it is held, or
// cannot be opened.
int prendreUnReste(const std::string& chemin);

}  // namespace lanceur
