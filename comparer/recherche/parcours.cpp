#include "comparer/recherche/parcours.hpp"

namespace comparer {

// Gathers tries from successive places into a lot, has juge pick the first that shows the
// difference, and repeats until the places or the budget run out. A place is added whole, so a lot
// may exceed largeur.
bool parcourir(std::string& entree, const Juge& juge, const Places& places) {
    bool gardee = false;
    std::size_t place = 0;
    while (!juge.epuise()) {
        Place lot;
        std::size_t apres = place;
        while (lot.essais.size() < juge.largeur) {
            std::optional<Place> p = places(entree, apres);
            if (!p) break;
            for (std::size_t k = 0; k < p->essais.size(); ++k)
                lot.ajouter(std::move(p->essais[k]), p->reprises[k]);
            apres = p->suivante;
        }
        if (lot.essais.empty()) return gardee;
        const std::optional<std::size_t> k = juge.premier(lot.essais);
        if (!k) {
            place = apres;
            continue;
        }
        entree = std::move(lot.essais[*k]);
        // The lot's other tries were built from the old input, so they are dropped and made anew
        // from here.
        place = lot.reprises[*k];
        gardee = true;
    }
    return gardee;
}

bool garder(std::string& entree, std::string essai, const Juge& juge) {
    if (juge.epuise() || !juge.premier({essai})) return false;
    entree = std::move(essai);
    return true;
}

}  // namespace comparer
