// A stepcalc that prints "nan" where C's printf prints "-nan".
#include "autour_du_modele.hpp"

int main(int, char** argv) {
    int statut = 0;
    std::string sortie = sortieDuModele(argv[1], toutLire(), &statut);
    for (std::size_t i; (i = sortie.find("-nan")) != std::string::npos;)
        sortie.erase(i, 1);
    toutEcrire(1, sortie);
    return statut;
}
