#pragma once
#include <cstddef>
#include <string>

#include "common/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// Up to min(t / 4, 1500) values then -1: with 3 and without, repeated,
// sorted and reversed runs as long as that (a degenerate tree as deep),
// negative ones, the ends of int, -1 in the middle.
std::string genererArbre(Hasard& h, std::size_t t);

}  // namespace comparer
