#pragma once
#include <iosfwd>
#include <string_view>

namespace digitloop {

constexpr std::string_view NOM = "digitloop";

// Splits n into its hundreds part n / 100, its tens digit and its units digit
// (all truncated toward zero, so negative for negative n).
void decomp3(int n, int* centaines, int* dizaines, int* unites);

// 100 * premier + 10 * deuxieme + troisieme, exact in 64 bits.
long long recomp3(int premier, int deuxieme, int troisieme);

// Exchanges *p and *q.
void permuter(int* p, int* q);

// Exchanges *p and *q when *p < *q, so that *p >= *q afterwards.
void MaxMin(int* p, int* q);

// Sorts the three values in decreasing order.
void ordonne3(int* p, int* q, int* r);

// Sorts the three values in increasing order.
void ordonne3croissant(int* p, int* q, int* r);

// One step of the routine: descending number minus ascending number; exact
// for every int.
int calcNbr(int n);

// The value that repeated steps from n settle on: 0 or 495.
int convergence(int n);

// Reads one integer, writes "Nombre: %d Convergence: %d \n"; 0, or 2 after
// one line on err when no int can be read.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace digitloop
