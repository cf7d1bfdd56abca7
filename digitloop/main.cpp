#include <iostream>

#include "digitloop/digitloop.hpp"

int main() { return digitloop::run(std::cin, std::cout, std::cerr); }
