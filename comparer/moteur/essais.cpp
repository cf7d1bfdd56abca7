#include "comparer/moteur/essais.hpp"

#include <chrono>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "common/probleme.hpp"
#include "comparer/moteur/ordonnancement.hpp"
#include "comparer/recherche/constat.hpp"

namespace comparer {

namespace {

constexpr auto DUREE_REDUCTION = std::chrono::seconds(20);
// Draws of one trial before it is given up, when the model finds each of
// them unusable.
constexpr int TIRAGES_PAR_ESSAI = 50;
constexpr const char* EXECUTANT_ARRETE = "l'exécutant des essais s'est arrêté";

using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// The seed of trial n: the seed mixed with n (SplitMix64), so that each
// trial is drawn alone, by any worker, in any order.
std::uint64_t graineDeLEssai(std::uint64_t graine, std::uint64_t n) {
    std::uint64_t z = graine + n * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Why the system failed a run: the runner gone, or its own errno.
std::string raisonDeLEchec(const std::optional<Execution>& e, const Ouvrier& ouvrier) {
    if (!e) return ouvrier.panne().empty() ? EXECUTANT_ARRETE : ouvrier.panne();
    return std::strerror(e->erreurSysteme != 0 ? e->erreurSysteme : e->erreurLancement);
}

// The runs of a whole evaluation: the Ordonnancement hands them out, each
// worker plays them on its runner, and the worker that sees a pair decided
// shrinks its finding and makes its Bilan.
class Evaluateur {
  public:
    Evaluateur(const std::vector<Travail>& travaux, const Reglages& reglages,
               bool (*arreter)(), const std::function<void(const Avancement&)>& avancer)
        : travaux_(travaux),
          reglages_(reglages),
          arreter_(arreter),
          cas_(casDesTravaux(travaux)),
          ordonnancement_(runsDesTravaux(cas_, reglages.essais), fixesDesTravaux(cas_),
                          avancer),
          bilans_(travaux.size()) {}

    void travailler(unsigned numero, Ouvrier& ouvrier) {
        const lanceur::Identite identite = identiteDesCandidats(static_cast<int>(numero));
        while (!arreter_()) {
            const std::optional<Tache> tache = ordonnancement_.prendre();
            if (!tache) return;
            const auto debut = Horloge::now();
            Passage passage = jouerLePassage(*tache, ouvrier, identite);
            if (ordonnancement_.rendre(*tache, std::move(passage), secondesDepuis(debut)))
                finir(tache->paire, ouvrier, identite);
        }
    }

    Evaluation resultat() {
        Evaluation e;
        e.echec = ordonnancement_.echec();
        e.interrompu = arreter_();
        if (e.echec.empty() && !e.interrompu) e.bilans = std::move(bilans_);
        return e;
    }

  private:
    static std::vector<std::vector<std::string>> casDesTravaux(
        const std::vector<Travail>& travaux) {
        std::vector<std::vector<std::string>> cas;
        cas.reserve(travaux.size());
        for (const Travail& t : travaux) cas.push_back(casFixes(*t.modele));
        return cas;
    }
    // Each pair's runs: its fixed cases, then the trials.
    static std::vector<std::uint64_t> runsDesTravaux(
        const std::vector<std::vector<std::string>>& cas, std::uint64_t essais) {
        std::vector<std::uint64_t> runs;
        runs.reserve(cas.size());
        for (const auto& c : cas) runs.push_back(c.size() + essais);
        return runs;
    }
    static std::vector<std::uint64_t> fixesDesTravaux(
        const std::vector<std::vector<std::string>>& cas) {
        return runsDesTravaux(cas, 0);
    }

    bool arret() const { return arreter_() || !ordonnancement_.echec().empty(); }

    // The model's answer, or nothing when the input is not to be played.
    std::optional<Attendu> jouerLeModele(const Modele& modele,
                                         const std::string& entree) const {
        Attendu a = jouer(modele, entree);
        if (a.statut == commun::STATUT_ENTREE_INUTILISABLE &&
            !reglages_.aussiInutilisables)
            return {};
        return a;
    }

    // The input of the run: the fixed case, or the first draw of the trial
    // that the model finds usable.
    std::optional<Attendu> tirer(const Tache& tache, std::string& entree) const {
        const Modele& modele = *travaux_[tache.paire].modele;
        const std::vector<std::string>& cas = cas_[tache.paire];
        if (tache.rang < cas.size()) {
            entree = cas[tache.rang];
            return jouerLeModele(modele, entree);
        }
        const std::uint64_t n = tache.rang - cas.size() + 1;
        Hasard hasard(graineDeLEssai(reglages_.graine, n));
        const std::size_t taille = tailleDeLEssai(n, reglages_.essais);
        std::optional<Attendu> attendu;
        for (int tirage = 0; tirage < TIRAGES_PAR_ESSAI && !attendu; ++tirage) {
            entree = modele.generer(hasard, taille);
            attendu = jouerLeModele(modele, entree);
        }
        return attendu;
    }

    Passage jouerLePassage(const Tache& tache, Ouvrier& ouvrier,
                           const lanceur::Identite& identite) {
        Passage passage;
        const std::optional<Attendu> attendu = tirer(tache, passage.entree);
        if (!attendu) {
            passage.issue = Passage::Issue::nonJoue;
            return passage;
        }
        passage.attendu = *attendu;
        const Travail& travail = travaux_[tache.paire];
        auto candidat = lancerLeCandidat(travail, passage.entree, ouvrier, identite);
        // A time-out may come of the neighbours' load: it counts only when
        // the same run, made again with no other at the same time, times out
        // too.
        if (candidat && candidat->delaiDepasse) {
            candidat = lancerLeCandidat(travail, passage.entree, ouvrier, identite, true);
            passage.delaiConfirme = candidat && candidat->delaiDepasse;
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
        } else if (const auto type = typeDeDifference(passage.attendu, *candidat)) {
            passage.issue = Passage::Issue::difference;
            passage.type = *type;
        }
        return passage;
    }

    // seul: no other run at the same time (the others wait for it).
    std::optional<Execution> lancerLeCandidat(const Travail& travail,
                                              const std::string& entree, Ouvrier& ouvrier,
                                              const lanceur::Identite& identite,
                                              bool seul = false) {
        if (arret()) return {};
        lanceur::Demande demande;
        demande.commande = travail.commande;
        demande.entree = entree;
        demande.limites = reglages_.limites;
        demande.identite = identite;
        demande.confine = true;
        demande.environnement = reglages_.environnement;
        if (seul) {
            const std::unique_lock<std::shared_mutex> aLuiSeul(seul_);
            return ouvrier.lancer(demande, arreter_);
        }
        const std::shared_lock<std::shared_mutex> parmiDAutres(seul_);
        return ouvrier.lancer(demande, arreter_);
    }

    // The pair's Bilan, once nothing can change its finding: the difference
    // shrunk, on this worker's runner.
    void finir(std::size_t i, Ouvrier& ouvrier, const lanceur::Identite& identite) {
        const Decision& d = ordonnancement_.decision(i);
        const Travail& travail = travaux_[i];
        Bilan b;
        b.exercice = std::string(travail.modele->nom);
        b.casJoues = d.casJoues;
        b.essaisJoues = d.essaisJoues;
        b.commande = travail.commandeMontree();
        const auto debut = Horloge::now();
        if (!d.trouvee) {
            b.verdict = Verdict::ok;
        } else if (d.passage.issue == Passage::Issue::lancementImpossible) {
            b.verdict = Verdict::neDemarrePas;
            b.lancement = raisonDuLancement(d.passage.candidat.erreurLancement, identite);
        } else {
            std::optional<Constat> c = reduireLePassage(i, d, ouvrier, identite);
            if (!c) return;  // the system failed or comparer must stop
            b.verdict = c->candidat.delaiDepasse ? Verdict::delai : Verdict::faux;
            b.constat = std::move(c);
        }
        b.secondes = ordonnancement_.finir(i, secondesDepuis(debut));
        bilans_[i] = std::move(b);
    }

    std::optional<Constat> reduireLePassage(std::size_t i, const Decision& d,
                                            Ouvrier& ouvrier,
                                            const lanceur::Identite& identite) {
        const Travail& travail = travaux_[i];
        Constat c;
        c.rang = d.rang;
        c.entree = d.passage.entree;
        c.modele = d.passage.attendu;
        c.candidat = d.passage.candidat;
        c.delaiConfirme = d.passage.delaiConfirme;
        std::string panne;
        const auto lancer = [&](const std::string& entree) -> std::optional<Execution> {
            auto e = lancerLeCandidat(travail, entree, ouvrier, identite);
            if (e && e->erreurSysteme == 0 && e->erreurLancement == 0) return e;
            panne = raisonDeLEchec(e, ouvrier);
            return {};
        };
        const auto modele = [&](const std::string& entree) {
            return jouerLeModele(*travail.modele, entree);
        };
        auto reduit = reduireLeConstat(std::move(c), d.passage.type, modele, lancer,
                                       Horloge::now() + DUREE_REDUCTION);
        if (arret()) return {};
        if (!reduit) ordonnancement_.echouer(panne);
        return reduit;
    }

    const std::vector<Travail>& travaux_;
    const Reglages& reglages_;
    bool (*arreter_)();
    std::vector<std::vector<std::string>> cas_;  // each pair's fixed cases
    Ordonnancement ordonnancement_;
    std::shared_mutex seul_;     // held shared by each run, alone by a confirmation
    std::vector<Bilan> bilans_;  // each written once, by the worker that finishes it
};

}  // namespace

Evaluation evaluer(const std::vector<Travail>& travaux, const Reglages& reglages,
                   Equipe& equipe, bool (*arreter)(),
                   const std::function<void(const Avancement&)>& avancer) {
    Evaluateur evaluateur(travaux, reglages, arreter, avancer);
    equipe.enParallele([&](unsigned numero,
                           Ouvrier& ouvrier) { evaluateur.travailler(numero, ouvrier); },
                       arreter);
    return evaluateur.resultat();
}

}  // namespace comparer
