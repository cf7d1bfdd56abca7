/*
 * Rewrites one status line in place by starting each text with a carriage return and ending it
 * without a newline; aMontrer decides whether a call may write.
 */
#include "comparer/ligne_de_commande/progression.hpp"

#include <ostream>

namespace comparer {

bool Progression::aMontrer(bool dernier) {
    if (!active_) return false;
    const auto maintenant = std::chrono::steady_clock::now();
    if (!dernier && maintenant - derniere_ < std::chrono::milliseconds(100)) return false;
    // Only a shown line resets the clock: after one at 0 ms, a call at 60 is dropped and one at
    // 120 shows.
    derniere_ = maintenant;
    return true;
}

void Progression::candidat(std::string_view programme, const Avancement& a,
                           std::uint64_t essais) {
    if (!aMontrer(a.essaisFaits == essais)) return;
    err_ << "\rcomparer : " << programme << " : essai " << a.essaisFaits << " sur "
         << essais << std::flush;
}

void Progression::classe(const Avancement& a) {
    if (!aMontrer(a.pairesFinies == a.paires)) return;
    err_ << "\rcomparer : " << a.pairesFinies << " paires sur " << a.paires << ", "
         << a.executions << " exécutions" << std::flush;
}

void Progression::effacer() {
    if (active_) err_ << "\r\033[K" << std::flush;
}

}  // namespace comparer
