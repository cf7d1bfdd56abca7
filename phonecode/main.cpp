#include <iostream>

#include "phonecode/phonecode.hpp"

int main() { return phonecode::run(std::cin, std::cout, std::cerr); }
