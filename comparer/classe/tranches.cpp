#include "comparer/classe/tranches.hpp"

#include <algorithm>

namespace comparer {

namespace {

constexpr std::uint64_t PAR_EXECUTION = 1;
constexpr std::uint64_t PAR_EXECUTION_EN_PYTHON = 30;
constexpr std::uint64_t COMPILATION_C = 40;
constexpr std::uint64_t COMPILATION_CPP = 250;

// k × total / n, rounded down, without the product: total is the class's
// whole estimate, which k × total could overflow.
std::uint64_t fraction(std::uint64_t total, std::uint64_t k, std::uint64_t n) {
    return k * (total / n) + k * (total % n) / n;
}

}  // namespace

std::uint64_t coutEstime(const std::optional<Forme>& forme, std::uint64_t executions) {
    if (!forme) return 0;
    switch (*forme) {
        case Forme::executable: return executions * PAR_EXECUTION;
        case Forme::python: return executions * PAR_EXECUTION_EN_PYTHON;
        case Forme::c: return COMPILATION_C + executions * PAR_EXECUTION;
        case Forme::cpp: return COMPILATION_CPP + executions * PAR_EXECUTION;
    }
    return 0;
}

std::pair<std::size_t, std::size_t> bornesDeLaTranche(
    const std::vector<std::uint64_t>& couts, std::uint64_t k, std::uint64_t n) {
    std::vector<std::uint64_t> poids = couts;
    std::uint64_t total = 0;
    for (const std::uint64_t c : poids) total += c;
    if (total == 0) {
        std::fill(poids.begin(), poids.end(), 1);
        total = poids.size();
    }
    // Twice the middle of pair i's cost, against twice the shares' ends: no
    // half is lost.
    const auto premiereApres = [&](std::uint64_t fin) {
        std::size_t i = 0;
        for (std::uint64_t avant = 0; i < poids.size(); avant += poids[i], ++i)
            if (2 * avant + poids[i] >= 2 * fin) break;
        return i;
    };
    const std::size_t debut = k == 1 ? 0 : premiereApres(fraction(total, k - 1, n));
    const std::size_t fin = k == n ? poids.size() : premiereApres(fraction(total, k, n));
    return {debut, std::max(debut, fin)};
}

}  // namespace comparer
