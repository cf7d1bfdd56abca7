/*
 * Sums up how the candidate's run departs from the model's in a value that == can compare, or
 * gives nothing when they agree. The candidate's end is classed first, then its status or signal,
 * its output and its silence on stderr are weighed. Differing outputs are reduced to the letters
 * of one model line, so that other digits there leave the kind unchanged.
 */
#include "comparer/recherche/difference.hpp"

#include <algorithm>

#include "common/caracteres.hpp"
#include "common/probleme.hpp"

namespace comparer {

namespace {

// The kind of the model's line where the outputs first differ: its letters,
// or nothing when its lines are all of one kind; "(fin)" when the model's
// output ends there.
std::string ligneDeLaDifference(const std::string& modele, const std::string& candidat,
                                bool lignesDUneSorte) {
    const auto ecart =
        std::mismatch(modele.begin(), modele.end(), candidat.begin(), candidat.end())
            .first;
    const auto position = static_cast<std::size_t>(ecart - modele.begin());
    // The search starts before position, so that a difference on a newline stays with the line it
    // ends; no newline found gives npos, and npos + 1 is 0. For "ab\ncd\n" against "ab\ncx\n",
    // position is 4 and debut 3, which gives "cd".
    const std::size_t debut = position == 0 ? 0 : modele.rfind('\n', position - 1) + 1;
    if (debut >= modele.size()) return "(fin)";
    if (lignesDUneSorte) return "";
    const std::size_t fin = std::min(modele.find('\n', debut), modele.size());
    std::string lettres;
    for (std::size_t i = debut; i < fin; ++i) {
        if (minuscule(modele[i]) == 1 || majuscule(modele[i]) == 1) lettres += modele[i];
    }
    return lettres;
}

}  // namespace

FinDuCandidat finDuCandidat(const Execution& candidat) {
    if (candidat.delaiDepasse) return FinDuCandidat::delai;
    if (candidat.tropDeSortie) return FinDuCandidat::plafond;
    if (candidat.signal != 0) return FinDuCandidat::signal;
    return FinDuCandidat::statut;
}

bool finitCommeLeModele(const Attendu& modele, const Execution& candidat) {
    return finDuCandidat(candidat) == FinDuCandidat::statut &&
           candidat.statut == modele.statut;
}

std::optional<TypeDeDifference> typeDeDifference(const Attendu& modele,
                                                 const Execution& candidat,
                                                 bool lignesDUneSorte) {
    TypeDeDifference g;
    g.statutModele = modele.statut;
    g.fin = finDuCandidat(candidat);
    // A time-out or a capped output leaves valeur at 0, so a signal or status recorded with it
    // can't split the kind.
    if (g.fin == FinDuCandidat::signal) g.valeur = candidat.signal;
    if (g.fin == FinDuCandidat::statut) g.valeur = candidat.statut;
    g.sortieDiffere = candidat.sortie != modele.sortie;
    if (g.sortieDiffere)
        g.ligne = ligneDeLaDifference(modele.sortie, candidat.sortie, lignesDUneSorte);
    g.erreurMuette =
        modele.statut == commun::STATUT_ENTREE_INUTILISABLE && candidat.erreur.empty();
    if (!g.sortieDiffere && finitCommeLeModele(modele, candidat) && !g.erreurMuette)
        return {};
    return g;
}

}  // namespace comparer
