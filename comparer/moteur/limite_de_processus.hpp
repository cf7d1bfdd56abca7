#pragma once
#include <cstdint>

namespace comparer {

// The process limit to give: under root, each worker's candidates have a
// uid of their own, with no other process, so the limit is one run's;
// otherwise the kernel counts every task of the user, threads included, so
// the ones already running are added, the runs of every worker at once, and
// room for comparer's own runners and threads.
std::uint64_t limiteDeProcessus(std::uint64_t parEssai, unsigned ouvriers);

}  // namespace comparer
