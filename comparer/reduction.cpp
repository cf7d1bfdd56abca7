#include "comparer/reduction.hpp"

#include <vector>

#include "common/caracteres.hpp"

namespace comparer {

namespace {

using Horloge = std::chrono::steady_clock;

// One pass of removals, at every chunk size from half the input down to one
// byte; true when something was removed.
bool retirerDesMorceaux(std::string& entree, const Predicat& differe,
                        Horloge::time_point echeance) {
    bool reduite = false;
    for (std::size_t taille = entree.size() / 2 > 0 ? entree.size() / 2 : 1; taille > 0;
         taille /= 2) {
        for (std::size_t debut = 0; debut + taille <= entree.size();) {
            if (Horloge::now() >= echeance) return reduite;
            std::string essai = entree;
            essai.erase(debut, taille);
            if (differe(essai)) {
                entree = std::move(essai);
                reduite = true;
            } else {
                debut += taille;
            }
        }
    }
    return reduite;
}

// Spellings of a number strictly simpler than the digits chiffres: fewer
// digits, or as many and a smaller value; so that simplifying always ends.
std::vector<std::string> plusSimples(const std::string& chiffres) {
    std::vector<std::string> candidats = {"0", "1"};
    if (chiffres.size() > 1) candidats.push_back(chiffres.substr(1));
    if (chiffres.size() <= 18)
        candidats.push_back(std::to_string(std::stoull(chiffres) / 2));
    std::vector<std::string> essais;
    for (const std::string& autre : candidats) {
        const bool plusCourt = autre.size() < chiffres.size();
        if (plusCourt || (autre.size() == chiffres.size() && autre < chiffres)) {
            essais.push_back(autre);
        }
    }
    return essais;
}

// One pass over the numbers of the input; true when one was made simpler.
bool simplifierLesNombres(std::string& entree, const Predicat& differe,
                          Horloge::time_point echeance) {
    bool simplifiee = false;
    for (std::size_t debut = 0; debut < entree.size();) {
        if (chiffre(entree[debut]) == 0) {
            ++debut;
            continue;
        }
        std::size_t fin = debut;
        while (fin < entree.size() && chiffre(entree[fin]) == 1) ++fin;
        const std::string chiffres = entree.substr(debut, fin - debut);
        for (const std::string& autre : plusSimples(chiffres)) {
            if (Horloge::now() >= echeance) return simplifiee;
            std::string essai = entree;
            essai.replace(debut, fin - debut, autre);
            if (differe(essai)) {
                entree = std::move(essai);
                fin = debut + autre.size();
                simplifiee = true;
                break;
            }
        }
        debut = fin;
    }
    return simplifiee;
}

}  // namespace

std::string reduire(std::string entree, const Predicat& differe,
                    Horloge::time_point echeance) {
    while (Horloge::now() < echeance) {
        const bool retiree = retirerDesMorceaux(entree, differe, echeance);
        const bool simplifiee = simplifierLesNombres(entree, differe, echeance);
        if (!retiree && !simplifiee) break;
    }
    return entree;
}

}  // namespace comparer
