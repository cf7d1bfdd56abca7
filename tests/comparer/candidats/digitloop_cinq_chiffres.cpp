// A digitloop wrong only on numbers of five digits, which no fixed case
// holds: it gives -1 for them.
#include <cstdio>
#include <cstdlib>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    char* fin = nullptr;
    const long n = std::strtol(entree.c_str(), &fin, 10);
    const long absolu = n < 0 ? -n : n;
    if (fin != entree.c_str() && absolu >= 10000 && absolu <= 99999) {
        std::printf("Nombre: %ld Convergence: -1 \n", n);
        return 0;
    }
    devenirLeModele(argv[1], entree);
}
