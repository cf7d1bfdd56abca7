#pragma once
#include <iosfwd>
#include <string_view>

namespace phonecode {

constexpr std::string_view NOM = "phonecode";

// 1 for a, e, i, o, u, y in either case, 0 for every other byte.
int estVoyelle(char c);

// Reads the word one character at a time and writes "==> " with its first
// character, then at most three more that are neither vowels nor direct
// repeats; false when not even the first character can be read.
bool soundexcode(std::istream& in, std::ostream& out);

// Writes the code of the word; 0, or 2 after one line on err when the input
// is empty.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace phonecode
