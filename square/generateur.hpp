#pragma once
#include <cstddef>
#include <string>

#include "common/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// Nine ints: magic squares about a third of the time (the 1 to 9 ones, any
// order-3 one centred anywhere, with sums at and past the ends of int),
// near-magic ones (one cell off; or 1 to 9 with one group of sums off, or
// magic with a repeat, now and then moved by a constant), values outside 1..9,
// repeats, small random ones; between them up to t bytes of blanks.
std::string genererCarre(Hasard& h, std::size_t t);

}  // namespace comparer
