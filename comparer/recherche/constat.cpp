#include "comparer/recherche/constat.hpp"

#include "comparer/recherche/reduction.hpp"

namespace comparer {

std::optional<Constat> reduireLeConstat(Constat c, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        const Budget& budget) {
    long depense = 0;
    const Predicat toujoursDifferent = [&](const std::string& essai) {
        if (depense >= budget.executions) return false;
        const std::optional<Attendu> a = jouer(essai);
        if (!a) return false;
        ++c.executionsDeReduction;
        const std::optional<Execution> e = lancer(essai);
        depense += e && e->delaiDepasse ? budget.parDelai : 1;
        if (!e || typeDeDifference(*a, *e, lignesDUneSorte) != type) return false;
        c.modele = *a;
        c.candidat = *e;
        c.entree = essai;
        return true;
    };
    const std::string reduite = reduire(c.entree, toujoursDifferent, budget.echeance);
    c.reductionBornee = std::chrono::steady_clock::now() >= budget.echeance;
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
