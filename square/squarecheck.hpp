#pragma once
#include <iosfwd>
#include <string_view>

namespace squarecheck {

constexpr std::string_view NOM = "squarecheck";

// 1 when both diagonals, every row and every column of the square have one
// sum, 0 otherwise; sums are exact and taken at rows of 3.
int estMagique(const int* m, int n);

// Reads nine integers, writes the square back, then "MAGIQUE" or "Non" with no
// newline; 1, or 2 after one line on err when the input is unusable.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace squarecheck
