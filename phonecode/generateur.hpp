#pragma once
#include <cstddef>
#include <string>

#include "common/tirage.hpp"

// The generator of comparer's trials for this folder's exercise: inputs
// that reach the interesting places rather than uniform noise.

namespace comparer {

// A word of 0 to t bytes: vowels, repeats in the same case and in the
// other, runs up to the whole size, every byte value (NUL and those above
// 127 included), and now and then the end of the input right after a
// letter.
std::string genererNom(Hasard& h, std::size_t t);

}  // namespace comparer
