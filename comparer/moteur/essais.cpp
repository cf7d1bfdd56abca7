#include "comparer/moteur/essais.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <ostream>
#include <set>
#include <shared_mutex>
#include <sstream>

#include "common/echec.hpp"
#include "comparer/recherche/difference.hpp"
#include "comparer/recherche/reduction.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/rapport.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

constexpr auto DUREE_REDUCTION = std::chrono::seconds(20);
// Draws of one trial before it is given up, when the model finds each of
// them unusable.
constexpr int TIRAGES_PAR_ESSAI = 50;
constexpr std::uint64_t AUCUN = std::numeric_limits<std::uint64_t>::max();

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

// One run of a pair: its input, what the model and the candidate gave.
struct Coup {
    enum class Fin { accord, nonJoue, difference, lancementImpossible, echec };
    Fin fin = Fin::accord;
    std::string entree;
    Attendu attendu;
    Execution candidat;
    Genre genre;
    std::string echec;           // why the system failed
    bool delaiConfirme = false;  // timed out twice, the second time alone
};

// Where a pair is: the runs handed out, those in progress, the lowest one
// that differed.
struct Paire {
    const Travail* travail = nullptr;
    std::vector<std::string> cas;
    std::uint64_t total = 0;
    std::uint64_t prochain = 0;
    std::set<std::uint64_t> enCours;
    std::set<std::uint64_t> nonJoues;  // runs of inputs that the model refused
    std::uint64_t premiere = AUCUN;
    Coup trouve;
    bool reclamee = false;
    double secondes = 0;
    Bilan bilan;

    // The runs made from debut up to fin, those of refused inputs aside.
    long joues(std::uint64_t debut, std::uint64_t fin) const {
        if (fin <= debut) return 0;
        const auto refuses =
            std::distance(nonJoues.lower_bound(debut), nonJoues.lower_bound(fin));
        return static_cast<long>(fin - debut) - static_cast<long>(refuses);
    }

    bool aDistribuer() const { return prochain < total && prochain < premiere; }
    // Every run below the first difference is done: nothing can change the
    // finding any more.
    bool decidee() const {
        if (reclamee || (premiere == AUCUN && prochain < total)) return false;
        return enCours.empty() || *enCours.begin() > premiere;
    }
};

class Evaluateur {
  public:
    Evaluateur(const std::vector<Travail>& travaux, const Reglages& reglages,
               bool (*arreter)(), const std::function<void(const Avancement&)>& avancer)
        : reglages_(reglages), arreter_(arreter), avancer_(avancer) {
        paires_.resize(travaux.size());
        for (std::size_t i = 0; i < travaux.size(); ++i) {
            Paire& p = paires_[i];
            p.travail = &travaux[i];
            p.cas = casFixes(*travaux[i].modele);
            p.total = p.cas.size() + reglages.essais;
        }
        avancement_.paires = paires_.size();
    }

    void travailler(unsigned numero, Atelier& atelier) {
        const lanceur::Identite identite = identiteDesCandidats(static_cast<int>(numero));
        while (true) {
            std::size_t i = 0;
            std::uint64_t rang = 0;
            {
                const std::lock_guard<std::mutex> garde(verrou_);
                if (!prendre(i, rang)) return;
            }
            const auto debut = Horloge::now();
            Coup coup = jouerLeCoup(paires_[i], rang, atelier, identite);
            const double duree = secondesDepuis(debut);
            bool aFinir = false;
            {
                const std::lock_guard<std::mutex> garde(verrou_);
                aFinir = rendre(i, rang, std::move(coup), duree);
            }
            if (aFinir) finir(paires_[i], atelier, identite);
        }
    }

    Evaluation resultat() {
        Evaluation e;
        e.echec = echec_;
        e.interrompu = arreter_();
        if (!e.echec.empty() || e.interrompu) return e;
        for (Paire& p : paires_) e.bilans.push_back(std::move(p.bilan));
        return e;
    }

  private:
    bool arret() const { return !echec_.empty() || arreter_(); }

    // The next run to make, in the order of the pairs, under the lock.
    bool prendre(std::size_t& i, std::uint64_t& rang) {
        if (arret()) return false;
        while (ouverte_ < paires_.size() && !paires_[ouverte_].aDistribuer()) ++ouverte_;
        for (std::size_t k = ouverte_; k < paires_.size(); ++k) {
            Paire& p = paires_[k];
            if (!p.aDistribuer()) continue;
            i = k;
            rang = p.prochain++;
            p.enCours.insert(rang);
            return true;
        }
        return false;
    }

    // Records a run, under the lock; true when its pair is now decided and
    // the caller must finish it.
    bool rendre(std::size_t i, std::uint64_t rang, Coup coup, double duree) {
        Paire& p = paires_[i];
        p.enCours.erase(rang);
        p.secondes += duree;
        ++avancement_.executions;
        if (rang >= p.cas.size()) ++avancement_.essaisFaits;
        switch (coup.fin) {
            case Coup::Fin::echec:
                if (echec_.empty()) echec_ = coup.echec;
                return false;
            case Coup::Fin::accord: break;
            case Coup::Fin::nonJoue: p.nonJoues.insert(rang); break;
            case Coup::Fin::difference:
            case Coup::Fin::lancementImpossible:
                if (rang < p.premiere) {
                    p.premiere = rang;
                    p.trouve = std::move(coup);
                }
                break;
        }
        if (avancer_) avancer_(avancement_);
        if (!p.decidee()) return false;
        p.reclamee = true;
        return true;
    }

    Coup jouerLeCoup(const Paire& p, std::uint64_t rang, Atelier& atelier,
                     const lanceur::Identite& identite) {
        const Modele& modele = *p.travail->modele;
        Coup coup;
        if (rang < p.cas.size()) {
            coup.entree = p.cas[rang];
            coup.attendu = jouer(modele, coup.entree);
        } else {
            const std::uint64_t n = rang - p.cas.size() + 1;
            Hasard hasard(graineDeLEssai(reglages_.graine, n));
            const std::size_t taille = tailleDeLEssai(n, reglages_.essais);
            for (int tirage = 0; tirage < TIRAGES_PAR_ESSAI; ++tirage) {
                coup.entree = modele.generer(hasard, taille);
                coup.attendu = jouer(modele, coup.entree);
                if (aJouer(coup.attendu)) break;
            }
        }
        if (!aJouer(coup.attendu)) {
            coup.fin = Coup::Fin::nonJoue;
            return coup;
        }
        auto candidat = executer(*p.travail, coup.entree, atelier, identite);
        // A time-out may come of the neighbours' load: it counts only when
        // the same run, made again with no other at the same time, times out
        // too.
        if (candidat && candidat->delaiDepasse) {
            candidat = executer(*p.travail, coup.entree, atelier, identite, true);
            coup.delaiConfirme = candidat && candidat->delaiDepasse;
        }
        if (!candidat) {
            coup.fin = Coup::Fin::echec;
            coup.echec = atelier.panne().empty() ? "l'exécutant des essais s'est arrêté"
                                                 : atelier.panne();
            return coup;
        }
        coup.candidat = *candidat;
        if (candidat->erreurSysteme != 0) {
            coup.fin = Coup::Fin::echec;
            coup.echec = std::strerror(candidat->erreurSysteme);
        } else if (candidat->erreurLancement != 0) {
            coup.fin = Coup::Fin::lancementImpossible;
        } else if (const auto genre = genreDe(coup.attendu, *candidat)) {
            coup.fin = Coup::Fin::difference;
            coup.genre = *genre;
        }
        return coup;
    }

    bool aJouer(const Attendu& attendu) const {
        return attendu.statut != commun::STATUT_ENTREE_INUTILISABLE ||
               reglages_.aussiInutilisables;
    }

    // seul: no other run at the same time (the others wait for it).
    std::optional<Execution> executer(const Travail& travail, const std::string& entree,
                                      Atelier& atelier, const lanceur::Identite& identite,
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
            return atelier.executer(demande, arreter_);
        }
        const std::shared_lock<std::shared_mutex> parmiDAutres(seul_);
        return atelier.executer(demande, arreter_);
    }

    std::string ouTrouvee(const Paire& p, std::uint64_t rang) const {
        // A fixed case says its input too, which its number alone does not.
        if (rang < p.cas.size())
            return "cas fixe n° " + std::to_string(rang + 1) + " : " + citer(p.cas[rang]);
        return "essai n° " + std::to_string(rang - p.cas.size() + 1) + " de la graine " +
               std::to_string(reglages_.graine);
    }

    // The pair's Bilan, once nothing can change its finding: the difference
    // shrunk and reported, on this worker's runner.
    void finir(Paire& p, Atelier& atelier, const lanceur::Identite& identite) {
        Bilan& b = p.bilan;
        b.exercice = std::string(p.travail->modele->nom);
        // Every run before the finding agreed: those are what was played.
        const std::uint64_t avant = std::min(p.premiere, p.total);
        const std::uint64_t fixes = p.cas.size();
        b.casJoues = p.joues(0, std::min(avant, fixes));
        b.essaisJoues = p.joues(fixes, avant);
        b.commande = p.travail->commandeMontree();
        if (p.premiere == AUCUN) {
            b.verdict = Verdict::ok;
        } else if (p.trouve.fin == Coup::Fin::lancementImpossible) {
            b.verdict = Verdict::neDemarrePas;
            b.lancement = raisonDuLancement(p.trouve.candidat.erreurLancement, identite);
        } else {
            const auto debut = Horloge::now();
            std::optional<Constat> c = reduireLeCoup(p, atelier, identite);
            const std::lock_guard<std::mutex> garde(verrou_);
            p.secondes += secondesDepuis(debut);
            if (!c) return;  // the system failed or comparer must stop
            b.verdict = c->candidat.delaiDepasse ? Verdict::delai : Verdict::faux;
            b.rapport = texteDuRapport(*p.travail, *c, reglages_, false);
            b.constat = std::move(c);
        }
        const std::lock_guard<std::mutex> garde(verrou_);
        b.secondes = p.secondes;
        ++avancement_.pairesFinies;
        if (avancer_) avancer_(avancement_);
    }

    std::optional<Constat> reduireLeCoup(Paire& p, Atelier& atelier,
                                         const lanceur::Identite& identite) {
        const Modele& modele = *p.travail->modele;
        Constat c;
        c.ouTrouvee = ouTrouvee(p, p.premiere);
        c.rang = p.premiere;
        c.entree = p.trouve.entree;
        c.modele = p.trouve.attendu;
        c.candidat = p.trouve.candidat;
        c.delaiConfirme = p.trouve.delaiConfirme;
        const Genre genre = p.trouve.genre;
        const Predicat toujoursDifferent = [&](const std::string& essai) {
            const Attendu a = jouer(modele, essai);
            if (!aJouer(a)) return false;
            ++c.executionsDeReduction;
            const std::optional<Execution> e =
                executer(*p.travail, essai, atelier, identite);
            if (!e || e->erreurLancement != 0 || e->erreurSysteme != 0 ||
                genreDe(a, *e) != genre)
                return false;
            c.modele = a;
            c.candidat = *e;
            c.entree = essai;
            return true;
        };
        const std::string reduite =
            reduire(c.entree, toujoursDifferent, Horloge::now() + DUREE_REDUCTION);
        if (arret()) return {};
        if (reduite != c.entree) {
            // The last run that differed was on an input reduced further.
            c.modele = jouer(modele, reduite);
            const std::optional<Execution> e =
                executer(*p.travail, reduite, atelier, identite);
            if (!e || e->erreurSysteme != 0 || e->erreurLancement != 0) {
                const std::lock_guard<std::mutex> garde(verrou_);
                if (echec_.empty())
                    echec_ =
                        !e ? "l'exécutant des essais s'est arrêté"
                           : std::strerror(e->erreurSysteme != 0 ? e->erreurSysteme
                                                                 : e->erreurLancement);
                return {};
            }
            c.candidat = *e;
            c.entree = reduite;
        }
        c.rejeu = commandeDeRejeu(c.entree, p.travail->commandeMontree(),
                                  reglages_.environnement);
        return c;
    }

    const Reglages& reglages_;
    bool (*arreter_)();
    const std::function<void(const Avancement&)>& avancer_;
    std::mutex verrou_;
    std::shared_mutex seul_;  // held shared by each run, alone by a confirmation
    std::vector<Paire> paires_;
    std::size_t ouverte_ = 0;  // the pairs before it have nothing left to hand out
    std::string echec_;
    Avancement avancement_;
};

}  // namespace

Evaluation evaluer(const std::vector<Travail>& travaux, const Reglages& reglages,
                   Equipe& equipe, bool (*arreter)(),
                   const std::function<void(const Avancement&)>& avancer) {
    Evaluateur evaluateur(travaux, reglages, arreter, avancer);
    equipe.enParallele([&](unsigned numero,
                           Atelier& atelier) { evaluateur.travailler(numero, atelier); },
                       arreter);
    return evaluateur.resultat();
}

std::string texteDuRapport(const Travail& travail, const Constat& constat,
                           const Reglages& reglages, bool couleur) {
    Contexte contexte;
    contexte.programme = std::string(travail.modele->nom);
    contexte.ouTrouvee = constat.ouTrouvee;
    contexte.executionsDeReduction = constat.executionsDeReduction;
    contexte.commande = travail.commandeMontree();
    contexte.environnement = reglages.environnement;
    contexte.delaiConfirme = constat.delaiConfirme;
    contexte.preparation = travail.preparation;
    contexte.limites = reglages.limites;
    contexte.enVigueur = reglages.enVigueur;
    contexte.couleur = couleur;
    std::ostringstream texte;
    rapporterDifference(texte, contexte, constat.entree, constat.modele,
                        constat.candidat);
    return texte.str();
}

}  // namespace comparer
