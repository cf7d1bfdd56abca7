#pragma once
#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace stepcalc {

constexpr std::string_view NOM = "stepcalc";

// Room for any float written by formaterReel: 39 digits of FLT_MAX, the
// sign, the point and six decimals.
constexpr std::size_t TAILLE_REEL = 64;

// Writes x widened to double exactly as printf's "%f" does into tampon, which
// holds TAILLE_REEL characters; returns the length written.
std::size_t formaterReel(float x, char* tampon);

// Sets *c to the next character of the input that is neither ' ' nor '\n';
// false at the end of the input.
bool lireCar(char* c, std::istream& in);

// 1 for '=', 0 otherwise.
int estEgal(char c);

// 1 for '+', '-' and '*', 0 otherwise.
int estOperateur(char c);

float somme(float a, float b);
float soustraction(float a, float b);
float produit(float a, float b);

// a signe b for the three operators, -1.0 for any other sign.
float faireCalc(float a, char signe, float b);

// Reads a starting digit, then steps until '=', writing each step; 0, or 2
// after one line on err when the input ends first.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace stepcalc
