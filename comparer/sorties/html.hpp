#pragma once
#include <string>

#include "comparer/bilan/bilan.hpp"

namespace comparer {

// One self-contained HTML page: the grid, and each pair's report.
std::string enHtml(const Classe& classe);

}  // namespace comparer
