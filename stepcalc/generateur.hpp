#pragma once
#include <cstddef>
#include <string>

#include "common/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// A first digit then up to t / 3 steps: operators in a row, digits in a
// row, tabs, '/', an early '='; chains of "*9" long enough to pass the
// largest float (inf, -inf), followed by "*0" (nan, -nan), and "-0"
// results; any byte now and then.
std::string genererCalcul(Hasard& h, std::size_t t);

}  // namespace comparer
