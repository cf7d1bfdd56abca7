#include "comparer/moteur/jouer.hpp"

#include <cstring>

#include "common/probleme.hpp"
#include "comparer/moteur/dossier_de_solution.hpp"

namespace comparer {

namespace {

// Draws of one trial before it is given up, when the model finds each of
// them unusable.
constexpr int TIRAGES_PAR_ESSAI = 50;

// The seed of trial n: the seed mixed with n (SplitMix64), so that each
// trial is drawn alone, by any worker, in any order.
std::uint64_t graineDeLEssai(std::uint64_t graine, std::uint64_t n) {
    std::uint64_t z = graine + n * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The input of the run: the fixed case, or the first draw of the trial
// that the model finds usable; and the model's answer on it.
std::optional<Attendu> tirer(const Reglages& reglages, const Modele& modele,
                             const std::vector<std::string>& cas, std::uint64_t rang,
                             std::string& entree) {
    if (rang < cas.size()) {
        entree = cas[rang];
        return jouerLeModele(reglages, modele, entree);
    }
    const std::uint64_t n = rang - cas.size() + 1;
    Hasard hasard(graineDeLEssai(reglages.graine, n));
    const std::size_t taille = tailleDeLEssai(n, reglages.essais, reglages.tailleMax);
    std::optional<Attendu> attendu;
    for (int tirage = 0; tirage < TIRAGES_PAR_ESSAI && !attendu; ++tirage) {
        entree = tirerUneEntree(modele.generer, hasard, taille, reglages.tailleMax);
        attendu = jouerLeModele(reglages, modele, entree);
    }
    return attendu;
}

// A time-out that the load of the machine cannot have made: the candidate
// used nearly all the time limit in CPU time.
bool delaiDuCandidat(const Execution& e, const lanceur::Limites& limites) {
    return e.delaiDepasse && e.tempsCpuMs * 10 >= limites.delai.count() * 9;
}

}  // namespace

std::string tirerUneEntree(std::string (*generer)(Hasard&, std::size_t), Hasard& hasard,
                           std::size_t t, std::size_t maximum) {
    constexpr int TIRAGES = 8;
    std::string entree = generer(hasard, t);
    for (int k = 1; k < TIRAGES && entree.size() > maximum; ++k)
        entree = generer(hasard, t);
    if (entree.size() > maximum) entree.resize(maximum);
    return entree;
}

std::optional<Attendu> jouerLeModele(const Reglages& reglages, const Modele& modele,
                                     const std::string& entree) {
    Attendu a = jouer(modele, entree);
    if (a.statut == commun::STATUT_ENTREE_INUTILISABLE && !reglages.aussiInutilisables)
        return {};
    return a;
}

std::optional<Execution> lancerLeCandidat(Partage& partage, const Travail& travail,
                                          const std::string& entree,
                                          const Attendu& attendu, Ouvrier& ouvrier,
                                          const lanceur::Identite& identite,
                                          int delaiFois) {
    if (partage.arret()) return {};
    lanceur::Demande demande;
    demande.commande = travail.commande;
    demande.entree = entree;
    demande.limites = partage.reglages.limites;
    demande.limites.gardeSortie = attendu.sortie.size() + SORTIE_GARDEE_EN_PLUS;
    demande.limites.gardeErreur = ERREUR_GARDEE;
    demande.limites.delai *= delaiFois;
    demande.identite = identite;
    demande.confine = true;
    demande.environnement = partage.reglages.environnement;
    // Never in comparer's current folder: a command that names no file
    // still runs in a folder of its own.
    demande.copie = travail.copie ? travail.copie : aucunFichier();
    auto e = ouvrier.lancer(demande, partage.arreter);
    // A traceback names the learner's file, not the copy's.
    if (e)
        e->erreur = commeMontre(std::move(e->erreur), e->atelier, travail.dossierMontre);
    return e;
}

std::string raisonDeLEchec(const std::optional<Execution>& e, const Ouvrier& ouvrier) {
    if (!e) return ouvrier.pourquoiArrete("essais");
    return std::strerror(e->erreurSysteme != 0 ? e->erreurSysteme : e->erreurLancement);
}

Passage jouerLePassage(Partage& partage, const Travail& travail,
                       const std::vector<std::string>& cas, std::uint64_t rang,
                       Ouvrier& ouvrier, const lanceur::Identite& identite,
                       bool confirmer) {
    Passage passage;
    const auto attendu =
        tirer(partage.reglages, *travail.modele, cas, rang, passage.entree);
    if (!attendu) {
        passage.issue = Passage::Issue::nonJoue;
        return passage;
    }
    passage.attendu = *attendu;
    auto candidat = lancerLeCandidat(partage, travail, passage.entree, passage.attendu,
                                     ouvrier, identite);
    // A candidate that spent its time computing is over the limit whatever
    // the load. One that spent it waiting may have waited for a core: it is
    // over only when it is still running at three times the limit (its CPU
    // time bounded as before), beside the other runs, which go on.
    const lanceur::Limites& limites = partage.reglages.limites;
    if (confirmer && candidat && candidat->delaiDepasse &&
        !delaiDuCandidat(*candidat, limites)) {
        candidat = lancerLeCandidat(partage, travail, passage.entree, passage.attendu,
                                    ouvrier, identite, CONFIRMATION);
        passage.delaiConfirme = candidat && candidat->delaiDepasse;
    } else if (candidat && candidat->delaiDepasse) {
        passage.delaiConfirme = true;
    }
    if (!candidat || candidat->erreurSysteme != 0) {
        passage.issue = Passage::Issue::echec;
        passage.echec = raisonDeLEchec(candidat, ouvrier);
        if (candidat) passage.candidat = *candidat;
        return passage;
    }
    passage.candidat = *candidat;
    if (candidat->erreurLancement != 0) {
        passage.issue = Passage::Issue::lancementImpossible;
    } else if (const auto type = typeDeDifference(passage.attendu, *candidat,
                                                  travail.modele->lignesDUneSorte)) {
        passage.issue = Passage::Issue::difference;
        passage.type = *type;
    }
    return passage;
}

}  // namespace comparer
