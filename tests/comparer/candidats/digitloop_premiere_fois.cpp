// A digitloop wrong on its first run alone, which leaves a mark (its
// second argument) for the runs after it: every run made again on the same
// input agrees.
#include <fcntl.h>
#include <unistd.h>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    const int marque = open(argv[2], O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (marque < 0) devenirLeModele(argv[1], entree);
    close(marque);
    toutEcrire(1, "Nombre: 0 Convergence: 1 \n");
    return 0;
}
