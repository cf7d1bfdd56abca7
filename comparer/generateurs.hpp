#pragma once
#include <random>
#include <string>
#include <vector>

// For each exercise, the fixed cases (its worked examples and edge cases, as
// inputs only: what they must give comes from the model) and a generator of
// inputs that reach the interesting places rather than uniform noise.

namespace comparer {

using Hasard = std::mt19937_64;

std::vector<std::string> casSquarecheck();
std::vector<std::string> casNormcheck();
std::vector<std::string> casRunexpand();
std::vector<std::string> casStepcalc();
std::vector<std::string> casDigitloop();
std::vector<std::string> casPhonecode();
std::vector<std::string> casTreedriver();

// Magic and near-magic squares: one sum off, one diagonal off, values
// outside 1..9, repeats, sums near the ends of int.
std::string genererCarre(Hasard& h);

// Words with digits before letters, digits last, '0' counts, long runs.
std::string genererMot(Hasard& h);

// Expressions with tabs, '/', an early '=', operators in a row, long ones.
std::string genererCalcul(Hasard& h);

// Numbers near 0, repdigits, 495, the ends of int, leading zeros.
std::string genererNombre(Hasard& h);

// Words with vowels, repeats in both cases, non-letters anywhere, bytes
// above 127, the end of the input right after a letter.
std::string genererNom(Hasard& h);

// Values with and without 3, repeated, sorted and reversed runs, negative,
// -1 in the middle.
std::string genererArbre(Hasard& h);

}  // namespace comparer
