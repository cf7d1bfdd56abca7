/*
 * Shares out the runs of all pairs and settles each pair's finding, with one lock over the whole
 * state. A run leaves through prendre() and comes back through rendre(); the one call of rendre()
 * that returns true leaves its caller to finish the pair, reporting any shrinking and then calling
 * finir(). A system failure, met in rendre() or given to echouer(), sets a shared reason that
 * stops prendre() for every pair.
 */
#include "comparer/moteur/ordonnancement.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace comparer {

// A finding's rank was itself handed out, so prochain is already past it: once a pair has a
// finding, nothing more of it goes out.
bool Ordonnancement::Paire::aDistribuer() const {
    return prochain < executions && (!decision.trouvee || prochain < decision.rang);
}

// Every run below the first difference is done: nothing can change the
// finding any more.
bool Ordonnancement::Paire::decidee() const {
    // reclamee lets this be true only once, though runs ranked above the finding may still come
    // back afterwards.
    if (reclamee || (!decision.trouvee && prochain < executions)) return false;
    if (enCours.empty()) return true;
    return decision.trouvee && *enCours.begin() > decision.rang;
}

// The executions made from debut up to fin, those of refused inputs aside.
long Ordonnancement::Paire::joues(std::uint64_t debut, std::uint64_t fin) const {
    // Happens when the finding is among the fixed cases: with 3 of them and a finding at rank 1,
    // the trials' range is 3 to 1.
    if (fin <= debut) return 0;
    const auto refuses =
        std::distance(nonJoues.lower_bound(debut), nonJoues.lower_bound(fin));
    return static_cast<long>(fin - debut) - static_cast<long>(refuses);
}

Ordonnancement::Ordonnancement(std::vector<std::uint64_t> executions,
                               std::vector<std::uint64_t> fixes,
                               std::function<void(const Avancement&)> avancer)
    : paires_(executions.size()), avancer_(std::move(avancer)) {
    for (std::size_t i = 0; i < paires_.size(); ++i) {
        paires_[i].executions = executions[i];
        paires_[i].fixes = std::min(fixes[i], executions[i]);
    }
    avancement_.paires = paires_.size();
}

std::optional<Tache> Ordonnancement::prendre() {
    const std::lock_guard<std::mutex> garde(verrou_);
    if (!echec_.empty()) return {};
    while (ouverte_ < paires_.size() && !paires_[ouverte_].aDistribuer()) ++ouverte_;
    for (std::size_t k = ouverte_; k < paires_.size(); ++k) {
        Paire& p = paires_[k];
        if (!p.aDistribuer()) continue;
        const Tache tache{k, p.prochain++};
        p.enCours.insert(tache.rang);
        return tache;
    }
    return {};
}

bool Ordonnancement::rendre(const Tache& tache, Passage passage, double secondes) {
    const std::lock_guard<std::mutex> garde(verrou_);
    Paire& p = paires_[tache.paire];
    p.enCours.erase(tache.rang);
    p.decision.secondes += secondes;
    ++avancement_.executions;
    if (tache.rang >= p.fixes) ++avancement_.essaisFaits;
    if (passage.issue == Passage::Issue::echec) {
        if (echec_.empty()) echec_ = passage.echec;
        return false;
    }
    if (passage.issue == Passage::Issue::nonJoue) p.nonJoues.insert(tache.rang);
    // If ranks 4 and 7 are out and 7 differs first, it is kept until 4 differs too and replaces
    // it.
    if (passage.faitEchouer() && (!p.decision.trouvee || tache.rang < p.decision.rang)) {
        p.decision.trouvee = true;
        p.decision.rang = tache.rang;
        p.decision.passage = std::move(passage);
    }
    if (avancer_) avancer_(avancement_);
    if (!p.decidee()) return false;
    p.reclamee = true;
    // Every run before the finding agreed: those are what was played.
    const std::uint64_t avant = p.decision.trouvee ? p.decision.rang : p.executions;
    // With 3 fixed cases, a finding at rank 5 and no refusal, this gives 3 cases and 2 trials.
    p.decision.casJoues = p.joues(0, std::min(avant, p.fixes));
    p.decision.essaisJoues = p.joues(p.fixes, avant);
    return true;
}

void Ordonnancement::commencerLaReduction() {
    const std::lock_guard<std::mutex> garde(verrou_);
    // Shrinkings that overlap share one count, which restarts when one begins while no other is
    // under way.
    if (avancement_.enReduction++ == 0) avancement_.executionsDeReduction = 0;
    if (avancer_) avancer_(avancement_);
}

void Ordonnancement::uneExecutionDeReduction() {
    const std::lock_guard<std::mutex> garde(verrou_);
    ++avancement_.executionsDeReduction;
    ++avancement_.executions;
    if (avancer_) avancer_(avancement_);
}

double Ordonnancement::finir(std::size_t paire, double secondes, bool reduite) {
    const std::lock_guard<std::mutex> garde(verrou_);
    paires_[paire].decision.secondes += secondes;
    ++avancement_.pairesFinies;
    if (reduite && avancement_.enReduction > 0) --avancement_.enReduction;
    if (avancer_) avancer_(avancement_);
    // Read under the lock, since late runs of the pair may still add their seconds.
    return paires_[paire].decision.secondes;
}

void Ordonnancement::echouer(const std::string& raison) {
    const std::lock_guard<std::mutex> garde(verrou_);
    if (echec_.empty()) echec_ = raison;
}

std::string Ordonnancement::echec() const {
    const std::lock_guard<std::mutex> garde(verrou_);
    return echec_;
}

}  // namespace comparer
