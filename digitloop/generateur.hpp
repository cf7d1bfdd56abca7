#pragma once
#include <cstddef>
#include <string>

#include "common/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// Numbers near 0, negative ones, repdigits, 495 and its digits, the ends
// of int and just past them, numbers of up to 40 digits, written as the
// shared number piece writes them (signs, leading zeros up to thousands,
// thousands of digits); blanks before, now and then enough to put the
// number across a frontier of a buffer; what a reader finds glued after it.
std::string genererNombre(Hasard& h, std::size_t t);

}  // namespace comparer
