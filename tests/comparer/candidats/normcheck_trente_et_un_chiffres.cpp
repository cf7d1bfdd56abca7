// A normcheck that reads each number as a word of 31 characters at most
// (scanf("%31s")): a number written with many leading zeros, or with
// thousands of digits, is read as several.
#include <cctype>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    std::string lue;
    std::size_t mot = 0;
    for (const char c : entree) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            mot = 0;
        } else if (mot++ == 31) {
            lue += ' ';
            mot = 1;
        }
        lue += c;
    }
    devenirLeModele(argv[1], lue);
}
