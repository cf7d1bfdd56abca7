#include "comparer/recherche/constat.hpp"

#include "comparer/recherche/reduction.hpp"

namespace comparer {

std::optional<Constat> reduireLeConstat(Constat c, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        const Budget& budget) {
    long depense = 0;
    bool enPanne = false;  // a run could not be made: shrinking ends there
    // A time-out is confirmed on its own, and each run of it lasts the limit.
    const bool repeter = type.fin != FinDuCandidat::delai;
    const auto passer = [&](const std::string& essai,
                            const Attendu& a) -> std::optional<Execution> {
        std::optional<Execution> e = lancer(essai, a);
        if (!e) enPanne = true;
        return e;
    };
    // A run of shrinking, counted and paid for.
    const auto essayer = [&](const std::string& essai, const Attendu& a) {
        ++c.executionsDeReduction;
        std::optional<Execution> e = passer(essai, a);
        if (e) depense += e->delaiDepasse ? budget.parDelai : 1;
        return e;
    };
    const auto montre = [&](const Attendu& a, const std::optional<Execution>& e) {
        return e && typeDeDifference(a, *e, lignesDUneSorte) == type;
    };
    const Predicat toujoursDifferent = [&](const std::string& essai) {
        if (enPanne || depense >= budget.executions) return false;
        const std::optional<Attendu> a = jouer(essai);
        if (!a) return false;
        const std::optional<Execution> e = essayer(essai, *a);
        if (!montre(*a, e)) return false;
        // Kept only if it shows the difference every time: a crash that
        // comes and goes would otherwise lead shrinking anywhere.
        for (int k = 1; repeter && k < PASSAGES_D_UN_PAS; ++k)
            if (!montre(*a, essayer(essai, *a))) return false;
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
    // The smallest input again, for the report to say how often it shows.
    for (int k = 0; repeter && k < REJEUX_DU_CONSTAT; ++k) {
        const std::optional<Execution> e = passer(c.entree, c.modele);
        if (!e) return {};
        ++c.rejouee;
        if (montre(c.modele, e)) ++c.montree;
    }
    return c;
}

}  // namespace comparer
