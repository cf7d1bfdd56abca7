#pragma once
#include <sys/types.h>

#include <vector>

// The processes that a candidate outside a sandbox, where it may have
// comparer's uid, may neither signal nor trace: every thread of comparer,
// every runner that comparer started, and comparer's parent (a teacher's
// shell). In a sandbox none of them is in the candidate's PID namespace.

namespace comparer {

// A runner started, or ended (its pid may then be another's).
void noterExecutant(pid_t pid);
void oublierExecutant(pid_t pid);

// The processes to protect as they are now, sorted, each once.
std::vector<pid_t> processusProteges();

}  // namespace comparer
