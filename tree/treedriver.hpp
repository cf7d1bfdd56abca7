#pragma once
#include <iosfwd>
#include <string_view>

namespace treedriver {

constexpr std::string_view NOM = "treedriver";

// Inserts every integer read up to -1 into a search tree, writing the tree
// after each insertion, then says whether 3 is in it, writes its height and
// its DOT form, and releases it; 0, or 2 after one line on err when the input
// ends or holds something else than an int before -1.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace treedriver
