#pragma once
#include <string>

#include "comparer/bilan/bilan.hpp"

namespace comparer {

// One self-contained HTML page: the grid, and each pair's report.
std::string enHtml(const Classe& classe);

// What a pair's report says: the report of its difference, the compiler's
// lines, why it could not start, or that every run agreed.
std::string detailDeLaPaire(const Bilan& b);

}  // namespace comparer
