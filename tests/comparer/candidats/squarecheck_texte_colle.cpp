// A squarecheck whose reader refuses a number with text glued right after
// it ("9abc"), where "%d" reads the number and leaves the rest: it calls
// such an input unusable.
#include <cctype>
#include <cstdio>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    for (std::size_t i = 1; i < entree.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(entree[i - 1])) != 0 &&
            std::isalpha(static_cast<unsigned char>(entree[i])) != 0) {
            std::fputs("squarecheck: entrée invalide\n", stderr);
            return 2;
        }
    }
    devenirLeModele(argv[1], entree);
}
