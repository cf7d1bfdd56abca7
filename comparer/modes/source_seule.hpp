#pragma once
#include <iosfwd>
#include <optional>

#include "comparer/modes/progression.hpp"
#include "comparer/moteur/requete.hpp"

// comparer PROGRAMME -- sol.c (or sol.cpp, sol.py): one candidate that is a
// source or a script, made a program or given to the interpreter as a
// class's solution is, under the same limits, then compared as any one
// candidate.

namespace comparer {

// The source's comparison, its compiler's lines as the report when it does
// not compile (status 1); nothing when the command is not one source or
// script alone.
std::optional<int> comparerUneSource(const Requete& o, const Terminal& terminal,
                                     std::ostream& out, std::ostream& err,
                                     bool (*arreter)());

}  // namespace comparer
