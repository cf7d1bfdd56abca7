/*
 * Sizes a trial on a quadratic ramp, where trial 30 of 60 gets 0.25 * 20000 = 5000, except that
 * multiples of 25 cycle through large sizes.
 */
#include "comparer/generateurs/tirage.hpp"

namespace comparer {

std::size_t tailleDeLEssai(std::uint64_t n, std::uint64_t total, std::size_t maximum) {
    if (total == 0 || maximum == 0) return 1;
    constexpr std::size_t COURANTE = 20000;
    if (n % 25 == 0) {
        // Past a frontier by a few bytes, each in turn, or the largest.
        constexpr std::array<std::size_t, 4> GRANDES = {4096, 32768, 65536, 0};
        const std::size_t g = GRANDES[(n / 25) % GRANDES.size()];
        // Trial 25 takes index 1: 32768 + 25 % 7 = 32772, then cut to maximum.
        const std::size_t taille = g == 0 ? maximum : g + n % 7;
        return std::clamp<std::size_t>(taille, 1, maximum);
    }
    const long double part =
        static_cast<long double>(n) / static_cast<long double>(total);
    const auto taille = static_cast<std::size_t>(part * part * COURANTE);
    return std::clamp<std::size_t>(taille, 1, std::min(COURANTE, maximum));
}

}  // namespace comparer
