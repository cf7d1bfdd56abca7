/*
 * Turns counts and durations into text for comparer's reports.
 */
#include "comparer/texte/format.hpp"

#include <cstdio>

namespace comparer {

std::string compter(long long n, const std::string& nom) {
    return std::to_string(n) + " " + nom + (n > 1 ? "s" : "");
}

std::string enSecondes(double secondes) {
    // snprintf() cuts a number too long for texte instead of overrunning it.
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.3f", secondes);
    return texte;
}

}  // namespace comparer
