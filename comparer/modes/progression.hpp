#pragma once
#include <chrono>
#include <iosfwd>
#include <string_view>

#include "comparer/moteur/evaluation.hpp"

namespace comparer {

// What comparer's standard streams are, looked at once when it starts.
struct Terminal {
    bool progression = false;  // stderr a terminal: the progress line goes there
    bool couleur = false;      // stdout a terminal that shows colour
};

// Colour on that descriptor: a terminal, and neither NO_COLOR (whatever its
// value) nor TERM=dumb.
bool enCouleur(int fd);

// The progress line on stderr, when it is a terminal: rewritten at most ten
// times a second, and at the end, each time over the last (the rest of the
// line cleared), and cleared before anything else is written.
class Progression {
  public:
    Progression(std::ostream& err, bool active) : err_(err), active_(active) {}
    // The trials, or the shrinking of a finding and its runs so far.
    void candidat(std::string_view programme, const Avancement& a, std::uint64_t essais);
    // The pairs finished, the runs, the findings being shrunk.
    void classe(const Avancement& a);
    // The findings of the class tried on the other solutions.
    void communes(std::size_t faites, std::size_t toutes);
    void effacer();

  private:
    bool aMontrer(bool dernier);

    std::ostream& err_;
    bool active_;
    std::chrono::steady_clock::time_point derniere_{};
};

}  // namespace comparer
