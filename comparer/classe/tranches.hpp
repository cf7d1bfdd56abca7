#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "comparer/classe/solutions.hpp"

// How a class is cut into shares of equal work: each pair weighed by what
// its solution is estimated to cost, from the class folder alone, so that
// every machine cuts a class the same way.

namespace comparer {

// The rule, as a share records it: a merge takes shares of this rule only.
constexpr const char* REGLE_DES_TRANCHES =
    "travail estimé : exécution 1, en Python 30, compilation C 40, C++ 250";

// What a pair is estimated to cost, in runs of a compiled program: nothing
// for an absent solution; each run of a Python one as 30 (the interpreter's
// start); a source's compilation first.
std::uint64_t coutEstime(const std::optional<Forme>& forme, std::uint64_t executions);

// The pairs [debut, fin) of share K of N (1 <= K <= N), the pairs weighed
// by couts in the grid's order: the shares follow each other, and each pair
// is in the share where the middle of its cost falls. Pairs that all cost
// nothing are shared out by their number.
std::pair<std::size_t, std::size_t> bornesDeLaTranche(
    const std::vector<std::uint64_t>& couts, std::uint64_t k, std::uint64_t n);

}  // namespace comparer
