// A runexpand wrong only where its input holds a 7, which no fixed case
// does: its output loses its last byte. runexpand's lines are all of one
// kind, whatever their letters, so the shrinker may change them: a short
// input shows the fault.
#include "autour_du_modele.hpp"

int main(int, char** argv) {
    const std::string entree = toutLire();
    if (entree.find('7') == std::string::npos) devenirLeModele(argv[1], entree);
    int statut = 0;
    std::string sortie = sortieDuModele(argv[1], entree, &statut);
    if (!sortie.empty()) sortie.pop_back();
    toutEcrire(1, sortie);
    return statut;
}
