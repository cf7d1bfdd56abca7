#pragma once
#include <chrono>
#include <iosfwd>
#include <string_view>

#include "comparer/moteur/essais.hpp"

namespace comparer {

// The progress line on stderr, when it is a terminal: rewritten at most ten
// times a second, and at the end, and cleared before anything else is
// written.
class Progression {
  public:
    Progression(std::ostream& err, bool active) : err_(err), active_(active) {}
    void candidat(std::string_view programme, const Avancement& a, std::uint64_t essais);
    void classe(const Avancement& a);
    void effacer();

  private:
    bool aMontrer(bool dernier);

    std::ostream& err_;
    bool active_;
    std::chrono::steady_clock::time_point derniere_{};
};

}  // namespace comparer
