#include "comparer/recherche/constat.hpp"

#include "comparer/recherche/reduction.hpp"

namespace comparer {

std::optional<Constat> reduireLeConstat(Constat c, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        const Budget& budget) {
    long depense = 0;
    bool enPanne = false;  // a run could not be made: shrinking ends there
    const Predicat toujoursDifferent = [&](const std::string& essai) {
        if (enPanne || depense >= budget.executions) return false;
        const std::optional<Attendu> a = jouer(essai);
        if (!a) return false;
        ++c.executionsDeReduction;
        const std::optional<Execution> e = lancer(essai, *a);
        if (!e) {
            enPanne = true;
            return false;
        }
        depense += e->delaiDepasse ? budget.parDelai : 1;
        if (typeDeDifference(*a, *e, lignesDUneSorte) != type) return false;
        c.modele = *a;
        c.candidat = *e;
        c.entree = essai;
        return true;
    };
    // c holds the last input that differed, which is the one reduire gives,
    // with both runs on it.
    reduire(c.entree, toujoursDifferent, budget.echeance);
    if (enPanne) return {};
    c.reductionBornee = std::chrono::steady_clock::now() >= budget.echeance;
    return c;
}

}  // namespace comparer
