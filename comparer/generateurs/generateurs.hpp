#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// For each exercise, a generator of inputs that reach the interesting places
// rather than uniform noise.

namespace comparer {

using Hasard = std::mt19937_64;

// Each generator takes a size t, from 1 up to TAILLE_MAXIMALE, and promises
// what it draws at that size; the trials grow, so that a simple mistake is
// found on a simple input and a limit of size (a buffer, a recursion) on a
// large one.
constexpr std::size_t TAILLE_MAXIMALE = 20000;

// The size of trial n of N: 1 at first, growing as (n / N)^2 up to
// TAILLE_MAXIMALE at the last.
std::size_t tailleDeLEssai(std::uint64_t n, std::uint64_t total);

// Nine ints: magic squares about a third of the time (the 1 to 9 ones, any
// order-3 one centred anywhere, with sums at and past the ends of int),
// near-magic ones (one cell or one diagonal off), values outside 1..9,
// repeats, small random ones; between them up to t bytes of blanks.
std::string genererCarre(Hasard& h, std::size_t t);

// A word of 1 to t bytes: letters, digits before letters and last, '0' and
// '9' counts, runs of one pair up to the whole size, every byte value
// (blanks, which end the word, included); sometimes blanks before it and a
// rest after it.
std::string genererMot(Hasard& h, std::size_t t);

// A first digit then up to t / 3 steps: operators in a row, digits in a
// row, tabs, '/', an early '='; chains of "*9" long enough to pass the
// largest float (inf, -inf), followed by "*0" (nan, -nan), and "-0"
// results; any byte now and then.
std::string genererCalcul(Hasard& h, std::size_t t);

// Numbers near 0, negative ones, repdigits, 495 and its digits, the ends of
// int and just past them, numbers of up to min(t, 40) digits, up to t
// leading zeros, blanks before and a rest after.
std::string genererNombre(Hasard& h, std::size_t t);

// A word of 0 to t bytes: vowels, repeats in the same case and in the
// other, runs up to the whole size, every byte value (NUL and those above
// 127 included), and now and then the end of the input right after a
// letter.
std::string genererNom(Hasard& h, std::size_t t);

// Up to min(t / 4, 1500) values then -1: with 3 and without, repeated,
// sorted and reversed runs as long as that (a degenerate tree as deep),
// negative ones, the ends of int, -1 in the middle.
std::string genererArbre(Hasard& h, std::size_t t);

}  // namespace comparer
