#pragma once
#include <string>

#include "comparer/bilan/bilan.hpp"

namespace comparer {

// CSV (RFC 4180): a header, then a row per pair.
std::string enCsv(const Classe& classe);

}  // namespace comparer
