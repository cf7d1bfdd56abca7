#pragma once
#include <cstddef>
#include <string>

#include "common/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// A word of 1 to t bytes: letters, digits before letters and last, '0' and
// '9' counts, runs of one pair up to the whole size, every byte value
// (blanks, which end the word, included); sometimes blanks before it and a
// rest after it.
std::string genererMot(Hasard& h, std::size_t t);

}  // namespace comparer
