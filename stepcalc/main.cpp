#include <iostream>

#include "stepcalc/stepcalc.hpp"

int main() { return stepcalc::run(std::cin, std::cout, std::cerr); }
