#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comparer/recherche/reduction.hpp"

// How the passes of shrinking make their tries: place after place of the
// input, as many at once as one judgement takes.

namespace comparer {

// The tries at one place of the input, in the order that they are made,
// each with the place that shrinking goes on from once it is kept; and the
// next place, when none is.
struct Place {
    std::vector<std::string> essais;
    std::vector<std::size_t> reprises;
    std::size_t suivante = 0;

    void ajouter(std::string essai, std::size_t reprise) {
        essais.push_back(std::move(essai));
        reprises.push_back(reprise);
    }
};

// A pass of shrinking: the tries at each place from the one given; nothing
// past the last place.
using Places = std::function<std::optional<Place>(const std::string&, std::size_t)>;

// One pass, the tries of as many places as fill one judgement at a time:
// the first try kept becomes the input, and the pass goes on from its
// place. So the input that comes out is the one that trying one at a time
// gives, for any number of tries judged at once. True when one was kept.
bool parcourir(std::string& entree, const Juge& juge, const Places& places);

// One try alone, for the passes whose every try depends on the one before;
// true when it was kept (then it is the input).
bool garder(std::string& entree, std::string essai, const Juge& juge);

}  // namespace comparer
