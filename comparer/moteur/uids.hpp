#pragma once
#include <string>

#include "lanceur/lanceur.hpp"

namespace comparer {

// Who each candidate runs as: when comparer is root, a uid and gid of their
// own, unprivileged and unused: the block of 128 from 1,500,000,000 that
// this comparer holds (the first whose lock file in /tmp/.comparer-uids no
// other comparer of the machine holds, whatever its PID namespace), plus
// numero; so that the process limit holds for one run and a candidate can
// signal no process but its own. Otherwise nobody else (comparer's own
// identity).
lanceur::Identite identiteDesCandidats(int numero);

// Under root, why this comparer has no block of uids of its own (the lock
// folder is not root's alone, or every block is taken), which no run is
// made without; empty when it has one, and as another user.
std::string sansUidsPropres();

}  // namespace comparer
