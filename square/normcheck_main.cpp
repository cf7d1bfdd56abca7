#include <iostream>

#include "square/normcheck.hpp"

int main() { return normcheck::run(std::cin, std::cout, std::cerr); }
