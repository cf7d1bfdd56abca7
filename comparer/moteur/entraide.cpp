/*
 * Shares the runs of one worker's lot with workers that are free. enLot publishes a lot in lots_,
 * makes runs of it itself and waits for those that others took, while aider serves the first lot
 * still open. One mutex guards the lots and the counters, and is released while a run is made.
 * Each arriver needs a later aider or partir, or helpers would never see actifs_ fall to zero.
 */
#include "comparer/moteur/entraide.hpp"

#include <algorithm>
#include <chrono>

namespace comparer {

void Entraide::arriver() {
    const std::lock_guard<std::mutex> garde(verrou_);
    ++actifs_;
}

void Entraide::partir() {
    const std::lock_guard<std::mutex> garde(verrou_);
    if (actifs_ > 0) --actifs_;
    change_.notify_all();
}

void Entraide::faire(Lot& lot, std::size_t k, std::unique_lock<std::mutex>& verrou,
                     Ouvrier& ouvrier, const lanceur::Identite& identite) {
    ++lot.enCours;
    verrou.unlock();
    std::exception_ptr erreur;
    try {
        lot.faire(k, ouvrier, identite);
    } catch (...) {
        erreur = std::current_exception();
    }
    verrou.lock();
    --lot.enCours;
    // A run that threw counts as made too. With runs 0 and 2 done, duDebut stays at 1; once run 1
    // ends it jumps to 3.
    lot.faites[k] = true;
    while (lot.duDebut < lot.faites.size() && lot.faites[lot.duDebut]) ++lot.duDebut;
    if (erreur && !lot.erreur) lot.erreur = erreur;
    if (lot.erreur || lot.decide(lot.duDebut)) lot.decidee = true;
    change_.notify_all();
}

void Entraide::enLot(std::size_t n, const Faire& faire, const Decide& decide,
                     Ouvrier& ouvrier, const lanceur::Identite& identite) {
    Lot lot{faire, decide, std::vector<bool>(n, false), 0, 0, 0, false, nullptr};
    std::unique_lock<std::mutex> verrou(verrou_);
    lots_.push_back(&lot);
    change_.notify_all();
    while (true) {
        if (lot.aDistribuer()) {
            this->faire(lot, lot.prochaine++, verrou, ouvrier, identite);
        } else if (lot.enCours > 0) {
            change_.wait(verrou);
        } else {
            break;
        }
    }
    // The lot lives on this stack: it may go only now that no helper is still running one of its
    // runs.
    lots_.remove(&lot);
    if (lot.erreur) std::rethrow_exception(lot.erreur);
}

void Entraide::aider(Ouvrier& ouvrier, const lanceur::Identite& identite) {
    std::unique_lock<std::mutex> verrou(verrou_);
    // A helper stops counting itself first, otherwise two idle helpers would wait for each other
    // for ever.
    if (actifs_ > 0) --actifs_;
    change_.notify_all();
    while (true) {
        const auto ouvert = std::find_if(lots_.begin(), lots_.end(),
                                         [](Lot* l) { return l->aDistribuer(); });
        if (ouvert != lots_.end()) {
            Lot& lot = **ouvert;
            faire(lot, lot.prochaine++, verrou, ouvrier, identite);
        } else if (actifs_ > 0) {
            // A worker that could lend wakes this one; the time is a guard.
            change_.wait_for(verrou, std::chrono::milliseconds(50));
        } else {
            return;
        }
    }
}

}  // namespace comparer
