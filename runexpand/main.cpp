#include <iostream>

#include "runexpand/runexpand.hpp"

int main() { return runexpand::run(std::cin, std::cout, std::cerr); }
