#pragma once
#include <cstddef>
#include <string>

#include "comparer/generateurs/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// Numbers near 0, negative ones, repdigits, 495 and its digits, the ends of
// int and just past them, numbers of up to min(t, 40) digits, up to t
// leading zeros, blanks before and a rest after.
std::string genererNombre(Hasard& h, std::size_t t);

}  // namespace comparer
