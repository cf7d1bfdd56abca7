#pragma once
#include <string>

#include "comparer/bilan/bilan.hpp"

namespace comparer {

// CSV (RFC 4180): a header, then a row per pair.
std::string enCsv(const Classe& classe);

// A gradebook: a row per learner, a column per exercise (its verdict) and
// one of what the learner passed, then the row of what each exercise was
// passed by; cells separated by ';', as a spreadsheet of a French locale
// reads them.
std::string enNotes(const Classe& classe);

}  // namespace comparer
