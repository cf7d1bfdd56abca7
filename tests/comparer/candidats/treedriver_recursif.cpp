// A treedriver written recursively, with a limit of 1,000 levels as Python
// has: past it, it stops with a traceback.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "autour_du_modele.hpp"

struct Noeud {
    long long valeur;
    std::unique_ptr<Noeud> gauche, droite;
};

// The depth at which the value goes, or -1 past the limit.
int inserer(std::unique_ptr<Noeud>& n, long long v, int profondeur) {
    if (profondeur > 1000) return -1;
    if (!n) {
        n = std::make_unique<Noeud>(Noeud{v, nullptr, nullptr});
        return profondeur;
    }
    if (v == n->valeur) return profondeur;
    return inserer(v < n->valeur ? n->gauche : n->droite, v, profondeur + 1);
}

int main(int, char** argv) {
    const std::string entree = toutLire();
    std::istringstream in(entree);
    std::unique_ptr<Noeud> racine;
    for (long long v; in >> v && v != -1;) {
        if (inserer(racine, v, 1) < 0) {
            std::fputs(
                "Traceback (most recent call last):\n  File \"abr.py\", line 12, in "
                "inserer\nRecursionError: maximum recursion depth exceeded\n",
                stderr);
            // The tree is never freed: a deep one would need the recursion too.
            (void)racine.release();
            return 1;
        }
    }
    (void)racine.release();
    devenirLeModele(argv[1], entree);
}
