#pragma once
#include <string>
#include <vector>

namespace lanceur {

// bwrap's words around the runner: a new PID namespace of which the runner
// is the init, no network, no System V objects of the machine's, a new
// session, and the sandbox gone with comparer. What it sees of the file
// system is what a program needs to run and to compile, read-only (/usr,
// the links or folders at the root, a few files of /etc), a /dev of the
// usual devices, and a /tmp and /dev/shm of its own, bounded, which are the
// runs' working folder and scratch space. Nothing of the teacher's, of
// comparer's or of the class is there: the runner lends each run the files
// its command names.
// cacher: files that it would show and must not (the model's programs, when
// comparer is installed under /usr): each gets an empty file over it.
std::vector<std::string> bacASable(const std::string& executant,
                                   const std::vector<std::string>& cacher);

}  // namespace lanceur
