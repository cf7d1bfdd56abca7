#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/recherche/difference.hpp"

namespace comparer {

// What the model gives for an input, or nothing when the input is not to
// be played (the model finds it unusable).
using JouerLeModele = std::function<std::optional<Attendu>(const std::string& entree)>;

// The candidate's run on an input, given the model's answer on it, or
// nothing when the system failed it, its command could not start, or
// comparer must stop.
using LancerLeCandidat = std::function<std::optional<Execution>(const std::string& entree,
                                                                const Attendu& attendu)>;

// One run of a lot: whether it was made; the model's answer on its input,
// nothing when the model does not play it (then the candidate is not run);
// and the candidate's run, nothing when the system failed it, its command
// could not start, or comparer must stop.
struct Course {
    bool faite = false;
    std::optional<Attendu> attendu;
    std::optional<Execution> execution;
};

// The model played, then the candidate run, on several inputs, as many at
// once as can be: one Course each, in their order. connus: the model's
// answer on each input when it is known already, else empty. Once every
// run up to one that failed or that suffit holds for is made, those not yet
// started are not made.
using Suffit = std::function<bool(const Course&)>;
using LancerEnLot = std::function<std::vector<Course>(
    const std::vector<std::string>& entrees, const std::vector<Attendu>& connus,
    const Suffit& suffit)>;

// A lot made one run after the other.
LancerEnLot unApresLAutre(JouerLeModele jouer, LancerLeCandidat lancer);

// How many runs an input must show the difference in, one after the other,
// for shrinking to keep it (a time-out: one); and how many more times the
// smallest is run, for the report to say how often it shows.
constexpr int PASSAGES_D_UN_PAS = 3;
constexpr int REJEUX_DU_CONSTAT = 5;

// What shrinking may spend: a number of the candidate's runs, where a run
// that reaches the time limit counts for many (it lasts that long), and so
// does one that moves megabytes, so that
// the same finding is shrunk the same way on any machine; and a time, a
// guard alone, that a busy machine may reach.
struct Budget {
    long executions = 0;
    long parDelai = 0;  // what a run stopped at the time limit costs
    std::chrono::steady_clock::time_point echeance;
    // A run costs one more for each that many bytes of its input and of
    // the model's output, which it reads or writes (none when 0).
    std::size_t octetsParExecution = 0;
};

// The finding shrunk: from constat (its input and both runs on it, of that
// kind of difference), the smallest input found for which the candidate
// still differs from the model in the same kind, with both runs on it, and
// the runs that shrinking took (those that running one at a time makes, so
// that they are the same for any largeur: the runs judged at once);
// constat.reductionBornee when the time guard stopped it. Nothing when a run of the
// candidate could not be made (the system failed it, or comparer must stop), which the
// caller then says. lignesDUneSorte: as typeDeDifference takes it.
std::optional<Constat> reduireLeConstat(Constat constat, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const LancerEnLot& lancer,
                                        const Budget& budget, std::size_t largeur);

// The same, one run at a time.
std::optional<Constat> reduireLeConstat(Constat constat, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        const Budget& budget);

}  // namespace comparer
