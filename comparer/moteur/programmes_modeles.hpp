#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The programs that comparer is installed with: its runner and the model's
// program of each exercise, side by side.

namespace comparer {

struct Modele;

// The runner: beside comparer's own executable, unless COMPARER_EXECUTANT
// names another (the tests, which call comparer in their own process).
std::string cheminExecutant();

// The exercise whose installed model program (beside the runner) holds
// exactly these bytes: a learner who hands in a copy of it has done none of
// the work. Empty when none does.
std::optional<std::string> modeleDeMemesOctets(const std::string& octets);

// The least memory (RLIMIT_AS, MiB) under which the exercise's installed
// model program answers its first worked example as the model does, when
// it does not under memoireMio; empty when it does, or when the program is
// not installed beside the runner.
std::optional<std::uint64_t> memoireDuModele(const Modele& modele,
                                             std::uint64_t memoireMio);

// The model's programs beside comparer, when comparer is installed in a
// folder that the sandbox shows (under /usr): each gets an empty file over
// it, so that no candidate can run the model instead of doing the work.
std::vector<std::string> modelesVisibles();

}  // namespace comparer
