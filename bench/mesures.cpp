// Throughput of the modules and of two programs' inner loops. Not tests: the
// figures depend on the machine.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lists/suite_lettres.hpp"
#include "runexpand/runexpand.hpp"
#include "stepcalc/stepcalc.hpp"
#include "tree/abr.hpp"

namespace {

// Measures list building and printing, tree insertion and search, word expansion and expression
// reading. Each function prepares its input from the benchmark's arguments, repeats the work in
// the timed loop, then sets an item count from which the library derives a rate. What is inside
// the loop, including cleanup, counts in the time.
void SuiteLettresAjoutEnTete(benchmark::State& etat) {
    const auto n = static_cast<int>(etat.range(0));
    for (auto _ : etat) {
        SuiteLettres s;
        init_suite_lettres(&s);
        for (int i = 0; i < n; ++i) ajouter_en_tete_suite_lettres(&s, 'a');
        clear_suite_lettres(&s);
    }
    etat.SetItemsProcessed(etat.iterations() * n);
}
BENCHMARK(SuiteLettresAjoutEnTete)->Arg(1000)->Arg(100000);

void SuiteLettresImpression(benchmark::State& etat) {
    const auto n = static_cast<int>(etat.range(0));
    SuiteLettres s;
    init_suite_lettres(&s);
    // The list is built once, outside the loop, so that only printing is timed.
    for (int i = 0; i < n; ++i) ajouter_en_tete_suite_lettres(&s, 'a');
    for (auto _ : etat) {
        std::ostringstream out;
        imprimer_suite_lettres(&s, out);
        // Using the size keeps the compiler from dropping the output as unused.
        benchmark::DoNotOptimize(out.str().size());
    }
    clear_suite_lettres(&s);
    etat.SetItemsProcessed(etat.iterations() * n);
}
BENCHMARK(SuiteLettresImpression)->Arg(1000)->Arg(100000);

// The fixed seed gives the same values at every call, so runs compare like with like. Random
// values span the whole int range, negatives included.
std::vector<int> valeurs(int n, bool croissantes) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::mt19937 generateur(12345);
    for (int i = 0; i < n; ++i) {
        v[static_cast<std::size_t>(i)] = croissantes ? i : static_cast<int>(generateur());
    }
    return v;
}

void AbrInsertion(benchmark::State& etat) {
    const std::vector<int> v =
        valeurs(static_cast<int>(etat.range(0)), etat.range(1) != 0);
    for (auto _ : etat) {
        Abr a = nullptr;
        // The root is taken back after every insertion, as the first one replaces the null tree.
        for (int x : v) a = ajout_abr_rec(x, a);
        clear_abr(a);
    }
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
// Second argument: 0 for random values, 1 for increasing ones.
BENCHMARK(AbrInsertion)->Args({100000, 0})->Args({100000, 1});

void AbrRecherche(benchmark::State& etat) {
    const std::vector<int> v =
        valeurs(static_cast<int>(etat.range(0)), etat.range(1) != 0);
    Abr a = nullptr;
    for (int x : v) a = ajout_abr_rec(x, a);
    std::size_t i = 0;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(recherche_abr_rec(v[i], a));
        // Jumps about the values instead of following insertion order: with 100000 values the
        // indices start 0, 1, 7920, 18481. Every value sought is in the tree.
        i = (i * 7919 + 1) % v.size();
    }
    clear_abr(a);
    etat.SetItemsProcessed(etat.iterations());
}
// Increasing input makes a degenerate tree: each search walks a long path.
BENCHMARK(AbrRecherche)->Args({100000, 0})->Args({10000, 1});

void RunexpandExpansion(benchmark::State& etat) {
    std::string mot;
    // Each pair expands to ten characters, hence the factor 10 in the item count.
    for (int i = 0; i < etat.range(0); ++i) mot += "9z";
    for (auto _ : etat) {
        std::ostringstream out;
        std::string resultat;
        runexpand::traiterChain(mot, resultat, out);
        benchmark::DoNotOptimize(resultat.data());
    }
    // Items are output characters of the expansion.
    etat.SetItemsProcessed(etat.iterations() * etat.range(0) * 10);
}
BENCHMARK(RunexpandExpansion)->Arg(100000);

void StepcalcLecture(benchmark::State& etat) {
    std::string entree = "7";
    for (int i = 0; i < etat.range(0); ++i) entree += "+1";
    entree += '=';
    // A stream with no buffer discards what is written, so no output is stored or sent anywhere.
    std::ostream nul(nullptr);
    for (auto _ : etat) {
        // Reading consumes the stream, so each iteration needs a new one; its construction is
        // timed too.
        std::istringstream in(entree);
        benchmark::DoNotOptimize(stepcalc::run(in, nul, nul));
    }
    // Items are input characters.
    etat.SetItemsProcessed(etat.iterations() * static_cast<long long>(entree.size()));
}
BENCHMARK(StepcalcLecture)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
