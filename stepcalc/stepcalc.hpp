#pragma once
#include <iosfwd>
#include <string_view>

namespace stepcalc {

constexpr std::string_view NOM = "stepcalc";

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
