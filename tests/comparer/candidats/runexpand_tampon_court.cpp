// A runexpand that reads its word into a buffer of 1,000 bytes, and keeps
// what fits.
#include <cstddef>

#include "autour_du_modele.hpp"

namespace {

bool blanc(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int main(int, char** argv) {
    std::string entree = toutLire();
    std::size_t debut = 0;
    while (debut < entree.size() && blanc(entree[debut])) ++debut;
    std::size_t fin = debut;
    while (fin < entree.size() && !blanc(entree[fin])) ++fin;
    if (fin - debut > 999) entree.erase(debut + 999, fin - debut - 999);
    devenirLeModele(argv[1], entree);
}
