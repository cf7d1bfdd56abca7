/*
 * Keeps progress on a single row of the terminal by returning to its start, writing over it and
 * clearing what remains. The drawing methods first ask aMontrer, which holds the one clock they
 * share; an update that comes too soon is dropped, not delayed. The row is left without a newline,
 * so effacer must run before other output.
 */
#include "comparer/modes/progression.hpp"

#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "comparer/texte/format.hpp"

namespace comparer {

bool enCouleur(int fd) {
    const char* terminal = std::getenv("TERM");
    // An unset TERM is accepted; the null test must come before the string is built from it.
    return isatty(fd) == 1 && std::getenv("NO_COLOR") == nullptr &&
           (terminal == nullptr || std::string(terminal) != "dumb");
}

bool Progression::aMontrer(bool dernier) {
    if (!active_) return false;
    const auto maintenant = std::chrono::steady_clock::now();
    // The last update passes the limit, so the final count shows even 10 ms after another.
    if (!dernier && maintenant - derniere_ < std::chrono::milliseconds(100)) return false;
    derniere_ = maintenant;
    return true;
}

namespace {

// What follows the start of the line: the rest of the last one cleared.
constexpr const char* FIN = "\033[K";

}  // namespace

void Progression::candidat(std::string_view programme, const Avancement& a,
                           std::uint64_t essais) {
    // With all trials done, a reduction still under way keeps this from being the last update.
    if (!aMontrer(a.essaisFaits == essais && a.enReduction == 0)) return;
    err_ << "\rcomparer : " << programme << " : ";
    if (a.enReduction > 0) {
        err_ << "réduction de la différence trouvée, "
             << compter(static_cast<long long>(a.executionsDeReduction), "exécution");
    } else {
        err_ << "essai " << a.essaisFaits << " sur " << essais;
    }
    err_ << FIN << std::flush;
}

void Progression::classe(const Avancement& a) {
    if (!aMontrer(a.pairesFinies == a.paires)) return;
    err_ << "\rcomparer : " << a.pairesFinies << " paires sur " << a.paires << ", "
         << a.executions << " exécutions";
    if (a.enReduction > 0)
        err_ << ", " << compter(static_cast<long long>(a.enReduction), "différence")
             << " en réduction";
    err_ << FIN << std::flush;
}

void Progression::communes(std::size_t faites, std::size_t toutes) {
    if (!aMontrer(faites == toutes)) return;
    err_ << "\rcomparer : entrées trouvées essayées sur les autres solutions : " << faites
         << " sur " << toutes << FIN << std::flush;
}

void Progression::effacer() {
    if (active_) err_ << "\r\033[K" << std::flush;
}

}  // namespace comparer
