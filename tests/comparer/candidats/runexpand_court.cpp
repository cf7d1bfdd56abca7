// A runexpand that counts its word's bytes in a short: past 32,767 the
// count wraps below zero, and it writes nothing.
#include <cctype>
#include <cstdio>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    std::size_t debut = 0;
    while (debut < entree.size() &&
           std::isspace(static_cast<unsigned char>(entree[debut])) != 0)
        ++debut;
    std::size_t fin = debut;
    while (fin < entree.size() &&
           std::isspace(static_cast<unsigned char>(entree[fin])) == 0)
        ++fin;
    if (fin - debut > 32767) return 1;
    devenirLeModele(argv[1], entree);
}
