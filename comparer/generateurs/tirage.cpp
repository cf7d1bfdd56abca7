#include "comparer/generateurs/tirage.hpp"

namespace comparer {

std::size_t tailleDeLEssai(std::uint64_t n, std::uint64_t total) {
    if (total == 0) return 1;
    const long double part =
        static_cast<long double>(n) / static_cast<long double>(total);
    const auto taille = static_cast<std::size_t>(part * part * TAILLE_MAXIMALE);
    return std::clamp<std::size_t>(taille, 1, TAILLE_MAXIMALE);
}

}  // namespace comparer
