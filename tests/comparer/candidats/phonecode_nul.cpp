// A phonecode that takes a NUL byte for the end of its input, as a C string.
#include "autour_du_modele.hpp"

int main(int, char** argv) {
    std::string entree = toutLire();
    const std::size_t nul = entree.find('\0');
    if (nul != std::string::npos) entree.resize(nul);
    devenirLeModele(argv[1], entree);
}
