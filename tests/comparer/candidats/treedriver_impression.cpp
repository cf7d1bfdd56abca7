// A treedriver with two mistakes: its reader takes blank-separated words and
// refuses one that is not a whole integer ("8-1", status 2, where "%d"
// reads 8 then -1), and it prints an empty subtree as "()" instead of ".".
// Generated inputs always have blanks between values, so its report must
// show the printing, where its status is the model's; shrinking that
// removes a blank would show the reading instead.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    std::istringstream in(entree);
    for (std::string mot; in >> mot && mot != "-1";) {
        char* fin = nullptr;
        std::strtoll(mot.c_str(), &fin, 10);
        if (*fin != '\0') {
            std::fputs("treedriver: entrée invalide\n", stderr);
            return 2;
        }
    }
    int statut = 0;
    const std::string sortie = sortieDuModele(argv[1], entree, &statut);
    // The trees are the lines before the search's verdict.
    const std::size_t finDesArbres =
        std::min(sortie.find("La valeur"), sortie.find("Val "));
    std::string fautive;
    for (std::size_t i = 0; i < sortie.size(); ++i)
        fautive +=
            sortie[i] == '.' && i < finDesArbres ? "()" : std::string(1, sortie[i]);
    toutEcrire(1, fautive);
    return statut;
}
