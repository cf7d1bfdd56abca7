#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/moteur/equipe.hpp"
#include "comparer/moteur/travail.hpp"

// What a class shares: each distinct smallest input found for an exercise,
// tried on every other solution of that exercise.

namespace comparer {

// A pair of the class that can be run again: its place among the class's
// Bilans, and how it runs.
struct PaireDuPlan {
    std::size_t paire;
    Travail travail;
};

// The inputs that the class's findings give, tried on the pairs that ran
// (ok, FAUX or délai), in classe.communes; nothing, or why the system
// failed those runs.
std::optional<std::string> trouverLesCommunes(
    Classe& classe, const std::vector<PaireDuPlan>& paires, const Reglages& reglages,
    Equipe& equipe, bool (*arreter)(),
    const std::function<void(std::size_t faites, std::size_t toutes)>& avancer = {});

}  // namespace comparer
