#include <iostream>

#include "tree/treedriver.hpp"

int main() { return treedriver::run(std::cin, std::cout, std::cerr); }
