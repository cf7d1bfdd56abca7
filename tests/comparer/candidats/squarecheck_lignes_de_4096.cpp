// A squarecheck that reads its input by fgets into 4,096 bytes and reads
// each piece alone: a number across the 4,095th byte of a line is cut in
// two.
#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    std::string lue;
    std::size_t colonne = 0;
    for (const char c : entree) {
        if (c == '\n') {
            colonne = 0;
        } else if (++colonne == 4096) {
            lue += '\n';
            colonne = 1;
        }
        lue += c;
    }
    devenirLeModele(argv[1], lue);
}
