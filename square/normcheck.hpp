#pragma once
#include <iosfwd>
#include <string_view>

namespace normcheck {

constexpr std::string_view NOM = "normcheck";

// Stores the sum of row 0 in *sommeReference, then, while *verdict is 1,
// marks each value of the square in table (n x n flags), writing the table
// after each new one; a repeat, a value outside 1..n*n or a row whose sum
// differs from row 0 sets *verdict to 0 and ends the scan.
void sommeLigneEtVerifNormal(const int* m, int* table, int* verdict,
                             long long* sommeReference, int n, std::ostream& out);

// 1 when the square holds 1..n*n once each with all sums equal, 0 otherwise;
// writes the cleared table, the table after each accepted value, then the
// reference sum with no newline.
int estMagiqueNormal(const int* m, int n, std::ostream& out);

// Reads nine integers, writes the square and the test's work, then
// "MAGIQUE NORMAL" or "Non" with no newline; 1, or 2 after one line on err
// when the input is unusable.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace normcheck
