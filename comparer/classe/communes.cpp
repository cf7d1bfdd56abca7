#include "comparer/classe/communes.hpp"

#include <algorithm>
#include <map>

#include "comparer/moteur/evaluation.hpp"

namespace comparer {

namespace {

// A pair whose solution ran on every input it was given.
bool aTourne(const Bilan& b) {
    return b.verdict == Verdict::ok || b.verdict == Verdict::faux ||
           b.verdict == Verdict::delai;
}

// One exercise's distinct findings, in the order of their first finder,
// each with the pairs that found it.
struct Trouvaille {
    std::string entree;
    std::vector<std::size_t> trouveePar;
};

std::vector<Trouvaille> trouvailles(const Classe& classe, const std::string& exercice) {
    std::vector<Trouvaille> t;
    std::map<std::string, std::size_t> rangs;
    for (std::size_t i = 0; i < classe.bilans.size(); ++i) {
        const Bilan& b = classe.bilans[i];
        if (b.exercice != exercice || !b.constat || !aTourne(b)) continue;
        const auto [place, nouvelle] = rangs.emplace(b.constat->entree, t.size());
        if (nouvelle) t.push_back({b.constat->entree, {}});
        t[place->second].trouveePar.push_back(i);
    }
    return t;
}

// The table of one exercise, from its findings and the pairs that fail
// them: the most failed first, ties in the order they were found.
std::vector<Commune> tableDe(const Classe& classe, const std::string& exercice,
                             const std::vector<Trouvaille>& t,
                             const std::vector<std::vector<std::size_t>>& echouent,
                             long essayees) {
    std::vector<Commune> table;
    for (std::size_t k = 0; k < t.size(); ++k) {
        std::vector<std::size_t> paires = echouent[k];
        paires.insert(paires.end(), t[k].trouveePar.begin(), t[k].trouveePar.end());
        std::sort(paires.begin(), paires.end());
        Commune c{exercice, t[k].entree, {}, essayees};
        for (const std::size_t p : paires) c.eleves.push_back(classe.bilans[p].eleve);
        table.push_back(std::move(c));
    }
    std::stable_sort(table.begin(), table.end(), [](const Commune& a, const Commune& b) {
        return a.eleves.size() > b.eleves.size();
    });
    return table;
}

// A pair run again: its exercise, its place, the findings it is given.
struct Rejeu {
    std::size_t exercice;
    std::size_t paire;
    std::vector<std::size_t> trouvailles;
};

std::size_t rangDeLExercice(const Classe& classe, const std::string& exercice) {
    return static_cast<std::size_t>(
        std::find(classe.exercices.begin(), classe.exercices.end(), exercice) -
        classe.exercices.begin());
}

}  // namespace

std::optional<std::string> trouverLesCommunes(
    Classe& classe, const std::vector<PaireDuPlan>& paires, const Reglages& reglages,
    Equipe& equipe, bool (*arreter)(),
    const std::function<void(std::size_t faites, std::size_t toutes)>& avancer) {
    const std::size_t exercices = classe.exercices.size();
    std::vector<std::vector<Trouvaille>> parExercice;
    for (const std::string& exercice : classe.exercices)
        parExercice.push_back(trouvailles(classe, exercice));
    // Every pair that ran, on the findings of its exercise that are not its
    // own: all in one evaluation, every exercise at once.
    std::vector<Travail> candidats;
    std::vector<std::vector<std::string>> entrees;
    std::vector<Rejeu> rejeux;
    std::vector<bool> enDelai;
    std::vector<long> essayees(exercices, 0);
    for (const PaireDuPlan& p : paires) {
        const Bilan& b = classe.bilans[p.paire];
        const std::size_t e = rangDeLExercice(classe, b.exercice);
        if (!aTourne(b) || e == exercices) continue;
        ++essayees[e];
        Rejeu r{e, p.paire, {}};
        entrees.emplace_back();
        for (std::size_t k = 0; k < parExercice[e].size(); ++k) {
            const auto& par = parExercice[e][k].trouveePar;
            if (std::find(par.begin(), par.end(), p.paire) != par.end()) continue;
            r.trouvailles.push_back(k);
            entrees.back().push_back(parExercice[e][k].entree);
        }
        candidats.push_back(p.travail);
        enDelai.push_back(b.verdict == Verdict::delai);
        rejeux.push_back(std::move(r));
    }
    std::string echec;
    const auto resultats = essayerLesEntrees(candidats, entrees, enDelai, reglages,
                                             equipe, arreter, echec, avancer);
    if (!resultats) return echec;
    // echouent[e][k]: the pairs, other than its finders, that fail finding
    // k of exercise e.
    std::vector<std::vector<std::vector<std::size_t>>> echouent(exercices);
    for (std::size_t e = 0; e < exercices; ++e) echouent[e].resize(parExercice[e].size());
    for (std::size_t i = 0; i < rejeux.size(); ++i)
        for (std::size_t j = 0; j < rejeux[i].trouvailles.size(); ++j)
            if ((*resultats)[i][j])
                echouent[rejeux[i].exercice][rejeux[i].trouvailles[j]].push_back(
                    rejeux[i].paire);
    std::vector<Commune> communes;
    for (std::size_t e = 0; e < exercices; ++e) {
        auto table = tableDe(classe, classe.exercices[e], parExercice[e], echouent[e],
                             essayees[e]);
        communes.insert(communes.end(), table.begin(), table.end());
    }
    classe.communes = std::move(communes);
    return {};
}

}  // namespace comparer
