// A treedriver that cuts its input at blanks and reads each word with
// atoi: "5-3" is the one value 5, where "%d" reads 5 and then -3.
#include <cctype>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    std::string lue;
    for (std::size_t i = 0; i < entree.size();) {
        if (std::isspace(static_cast<unsigned char>(entree[i])) != 0) {
            lue += entree[i++];
            continue;
        }
        // The word's sign and digits, as atoi takes them; the rest of it
        // dropped.
        std::size_t fin = i;
        if (entree[fin] == '-' || entree[fin] == '+') ++fin;
        while (fin < entree.size() &&
               std::isdigit(static_cast<unsigned char>(entree[fin])) != 0)
            ++fin;
        lue += fin > i ? entree.substr(i, fin - i) : entree.substr(i, 1);
        i = fin > i ? fin : i + 1;
        while (i < entree.size() &&
               std::isspace(static_cast<unsigned char>(entree[i])) == 0)
            ++i;
    }
    devenirLeModele(argv[1], lue);
}
