#include "comparer/moteur/evaluation.hpp"

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

#include "comparer/moteur/entraide.hpp"
#include "comparer/moteur/jouer.hpp"
#include "comparer/moteur/raison_du_lancement.hpp"
#include "comparer/moteur/uids.hpp"
#include "comparer/recherche/constat.hpp"

namespace comparer {

namespace {

// What shrinking a finding may spend: executions (a time-out counts for 500, so
// that 4 of them fit, and a solution that never ends costs some four time
// limits in all), which end it the same way at any load; and a time, a
// guard alone, that only a candidate slow on every input (some tenths of a
// second a run) or a very busy machine reaches, which the report then says.
constexpr long EXECUTIONS_DE_REDUCTION = 2000;
constexpr long COUT_D_UN_DELAI = 500;
constexpr auto GARDE_DE_REDUCTION = std::chrono::seconds(120);
// A run that moves as many bytes costs one more: treedriver's output on a
// thousand sorted values is 4 MB, and a run of it lasts some 20 ms; a
// runexpand input past 32 KiB gives 130 KB, some 6 ms.
constexpr std::size_t OCTETS_D_UNE_EXECUTION = std::size_t{64} << 10;

using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// What the workers of one evaluation share: the runs' settings, the
// order of the runs, and the runners that the idle ones lend.
struct Atelier {
    Partage& partage;
    Ordonnancement& ordonnancement;
    Entraide& entraide;
    std::size_t ouvriers;
};

// The model, then the candidate, on the inputs of one step of shrinking,
// made by this worker and those that help; why the first run that could
// not be made failed, in panne.
LancerEnLot lancerEnLot(Atelier& atelier, const Travail& travail, Ouvrier& ouvrier,
                        const lanceur::Identite& identite, std::string& panne,
                        std::mutex& verrou) {
    return [&](const std::vector<std::string>& entrees,
               const std::vector<Attendu>& connus, const Suffit& suffit) {
        std::vector<Course> courses(entrees.size());
        const auto faire = [&](std::size_t k, Ouvrier& o, const lanceur::Identite& id) {
            Course& c = courses[k];
            c.attendu = connus.empty() ? jouerLeModele(atelier.partage.reglages,
                                                       *travail.modele, entrees[k])
                                       : connus[k];
            c.faite = true;
            if (!c.attendu) return;
            atelier.ordonnancement.uneExecutionDeReduction();
            auto e =
                lancerLeCandidat(atelier.partage, travail, entrees[k], *c.attendu, o, id);
            if (e && e->erreurSysteme == 0 && e->erreurLancement == 0) {
                c.execution = std::move(e);
                return;
            }
            const std::lock_guard<std::mutex> garde(verrou);
            if (panne.empty()) panne = raisonDeLEchec(e, o);
        };
        // Decided at the first run that failed or that is enough.
        const auto decide = [&](std::size_t faites) {
            for (std::size_t k = 0; k < faites; ++k) {
                const Course& c = courses[k];
                if (c.attendu && (!c.execution || suffit(c))) return true;
            }
            return false;
        };
        atelier.entraide.enLot(entrees.size(), faire, decide, ouvrier, identite);
        return courses;
    };
}

// The finding of a decided pair, shrunk on the worker's runner and those
// lent to it; nothing when the system failed (said to the ordonnancement)
// or comparer must stop.
std::optional<Constat> reduireLaDecision(Atelier& atelier, const Travail& travail,
                                         const Decision& d, Ouvrier& ouvrier,
                                         const lanceur::Identite& identite) {
    Constat c;
    c.rang = d.rang;
    c.entree = d.passage.entree;
    c.modele = d.passage.attendu;
    c.candidat = d.passage.candidat;
    c.delaiConfirme = d.passage.delaiConfirme;
    std::string panne;
    std::mutex verrou;
    atelier.ordonnancement.commencerLaReduction();
    const Budget budget{EXECUTIONS_DE_REDUCTION, COUT_D_UN_DELAI,
                        Horloge::now() + GARDE_DE_REDUCTION, OCTETS_D_UNE_EXECUTION};
    auto reduit =
        reduireLeConstat(std::move(c), d.passage.type, travail.modele->lignesDUneSorte,
                         lancerEnLot(atelier, travail, ouvrier, identite, panne, verrou),
                         budget, atelier.ouvriers);
    if (atelier.partage.arret()) return {};
    if (!reduit) {
        atelier.ordonnancement.echouer(panne);
        atelier.partage.echec.noter();
    }
    return reduit;
}

// The Bilan of pair i, once nothing can change its finding; nothing when it
// could not be made (the system failed or comparer must stop).
std::optional<Bilan> faireLeBilan(Atelier& atelier, const Travail& travail, std::size_t i,
                                  Ouvrier& ouvrier, const lanceur::Identite& identite) {
    const Decision& d = atelier.ordonnancement.decision(i);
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
        b.lancement = raisonDuLancement(d.passage.candidat.erreurLancement, identite,
                                        b.commande.empty() ? "" : b.commande[0]);
    } else {
        b.constat = reduireLaDecision(atelier, travail, d, ouvrier, identite);
        if (!b.constat) return {};
        b.verdict = b.constat->candidat.delaiDepasse ? Verdict::delai : Verdict::faux;
        // What the candidate went past, against what the model takes there.
        if (b.verdict == Verdict::delai) {
            const auto t0 = Horloge::now();
            jouer(*travail.modele, b.constat->entree);
            b.constat->secondesDuModele = secondesDepuis(t0);
        }
    }
    b.secondes =
        atelier.ordonnancement.finir(i, secondesDepuis(debut), b.constat.has_value());
    return b;
}

std::vector<std::vector<std::string>> casDesCandidats(
    const std::vector<Travail>& candidats) {
    std::vector<std::vector<std::string>> cas;
    cas.reserve(candidats.size());
    for (const Travail& t : candidats) cas.push_back(casFixes(*t.modele));
    return cas;
}

// Each pair's executions: its fixed cases, then the trials.
std::vector<std::uint64_t> executionsDesCandidats(
    const std::vector<std::vector<std::string>>& cas, std::uint64_t essais) {
    std::vector<std::uint64_t> executions;
    executions.reserve(cas.size());
    for (const auto& c : cas) executions.push_back(c.size() + essais);
    return executions;
}

}  // namespace

Evaluation evaluer(const std::vector<Travail>& candidats, const Reglages& reglages,
                   Equipe& equipe, bool (*arreter)(),
                   const std::function<void(const Avancement&)>& avancer,
                   const std::function<void(Bilan&, std::size_t)>& conclure) {
    Partage partage{reglages, arreter, {}};
    const std::vector<std::vector<std::string>> cas = casDesCandidats(candidats);
    Ordonnancement ordonnancement(executionsDesCandidats(cas, reglages.essais),
                                  executionsDesCandidats(cas, 0), avancer);
    // Each Bilan written by the worker that finishes its pair; when each
    // pair's first run started (its executions go out in rank order).
    std::vector<Bilan> bilans(candidats.size());
    std::vector<Horloge::time_point> debuts(candidats.size());
    Entraide entraide;
    Atelier atelier{partage, ordonnancement, entraide, equipe.ouvriers()};
    // Each worker: a run handed out, played, given back; the worker that
    // sees its pair decided makes the pair's Bilan. With none left, it
    // helps the others shrink theirs.
    equipe.enParallele(
        [&](unsigned numero, Ouvrier& ouvrier) {
            const auto identite = identiteDesCandidats(static_cast<int>(numero));
            // Its own runs, then the others' lent to it; one that ends on
            // what a run threw no longer counts as a lender.
            const auto sesPaires = [&] {
                while (!arreter()) {
                    const std::optional<Tache> t = ordonnancement.prendre();
                    if (!t) return;
                    const auto debut = Horloge::now();
                    if (t->rang == 0) debuts[t->paire] = debut;
                    Passage p = jouerLePassage(partage, candidats[t->paire],
                                               cas[t->paire], t->rang, ouvrier, identite);
                    if (p.issue == Passage::Issue::echec) partage.echec.noter();
                    if (!ordonnancement.rendre(*t, std::move(p), secondesDepuis(debut)))
                        continue;
                    if (auto b = faireLeBilan(atelier, candidats[t->paire], t->paire,
                                              ouvrier, identite)) {
                        b->duree = secondesDepuis(debuts[t->paire]);
                        if (conclure) conclure(*b, t->paire);
                        bilans[t->paire] = std::move(*b);
                    }
                }
            };
            entraide.arriver();
            try {
                sesPaires();
            } catch (...) {
                entraide.partir();
                throw;
            }
            entraide.aider(ouvrier, identite);
        },
        arreter);
    Evaluation e;
    e.echec = ordonnancement.echec();
    e.interrompu = arreter();
    if (e.echec.empty() && !e.interrompu) e.bilans = std::move(bilans);
    return e;
}

std::optional<std::vector<std::vector<bool>>> essayerLesEntrees(
    const std::vector<Travail>& candidats,
    const std::vector<std::vector<std::string>>& entrees,
    const std::vector<bool>& enDelai, const Reglages& reglages, Equipe& equipe,
    bool (*arreter)(), std::string& echec,
    const std::function<void(std::size_t faites, std::size_t toutes)>& avancer) {
    Partage partage{reglages, arreter, {}};
    // The executions in one row, travail after travail, handed out by a counter.
    std::vector<std::pair<std::size_t, std::size_t>> executions;
    std::vector<std::vector<bool>> echouent(candidats.size());
    for (std::size_t i = 0; i < candidats.size(); ++i) {
        echouent[i].assign(entrees[i].size(), false);
        for (std::size_t j = 0; j < entrees[i].size(); ++j) executions.emplace_back(i, j);
    }
    std::vector<char> resultats(executions.size(), 0);
    std::size_t faites = 0;
    std::mutex verrou;
    equipe.repartir(
        executions.size(),
        [&](std::size_t k, unsigned numero, Ouvrier& ouvrier) {
            const auto [i, j] = executions[k];
            const Passage p = jouerLePassage(
                partage, candidats[i], entrees[i], j, ouvrier,
                identiteDesCandidats(static_cast<int>(numero)), !enDelai[i]);
            if (p.issue == Passage::Issue::echec) partage.echec.noter(p.echec);
            resultats[k] = p.faitEchouer();
            const std::lock_guard<std::mutex> garde(verrou);
            if (avancer) avancer(++faites, executions.size());
            return true;
        },
        [&] { return !partage.arret(); }, arreter);
    if (partage.echec.survenu()) echec = partage.echec.raison().value_or("");
    if (partage.echec.survenu() || arreter()) return {};
    for (std::size_t k = 0; k < executions.size(); ++k)
        echouent[executions[k].first][executions[k].second] = resultats[k] != 0;
    return echouent;
}

}  // namespace comparer
