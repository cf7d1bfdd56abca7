#include "comparer/texte/format.hpp"

namespace comparer {

std::string compter(long long n, const std::string& nom) {
    return std::to_string(n) + " " + nom + (n > 1 ? "s" : "");
}

}  // namespace comparer
