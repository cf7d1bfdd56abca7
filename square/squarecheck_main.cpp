#include <iostream>

#include "square/squarecheck.hpp"

int main() { return squarecheck::run(std::cin, std::cout, std::cerr); }
