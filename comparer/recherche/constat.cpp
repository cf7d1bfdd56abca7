#include "comparer/recherche/constat.hpp"

#include "comparer/recherche/reduction.hpp"

namespace comparer {

std::optional<Constat> reduireLeConstat(Constat c, const TypeDeDifference& type,
                                        const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        std::chrono::steady_clock::time_point echeance) {
    const Predicat toujoursDifferent = [&](const std::string& essai) {
        const std::optional<Attendu> a = jouer(essai);
        if (!a) return false;
        ++c.executionsDeReduction;
        const std::optional<Execution> e = lancer(essai);
        if (!e || typeDeDifference(*a, *e) != type) return false;
        c.modele = *a;
        c.candidat = *e;
        c.entree = essai;
        return true;
    };
    const std::string reduite = reduire(c.entree, toujoursDifferent, echeance);
    if (reduite == c.entree) return c;
    // The last run that differed was on an input reduced further.
    const std::optional<Attendu> a = jouer(reduite);
    const std::optional<Execution> e = lancer(reduite);
    if (!e) return {};
    if (a) c.modele = *a;
    c.candidat = *e;
    c.entree = reduite;
    return c;
}

}  // namespace comparer
