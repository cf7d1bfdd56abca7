// The tree and the heap: the allocation function is replaced here by one that
// counts every allocation and can fail after a given number of the tree's
// pieces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "common/lancement.hpp"
#include "tree/abr.hpp"
#include "tree/treedriver.hpp"

namespace {

// Allocations of the size of a tree node (the tree's record has it too) that
// may still succeed; negative: no limit.
int allocationsPermises = -1;

long allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t taille) {
    ++allocations;
    if ((taille == sizeof(NoeudAbr) || taille == sizeof(ArbreAbr)) &&
        allocationsPermises >= 0) {
        if (allocationsPermises == 0) throw std::bad_alloc();
        --allocationsPermises;
    }
    if (void* p = std::malloc(taille == 0 ? 1 : taille)) return p;
    throw std::bad_alloc();
}

// Kept out of line, so that the compiler does not pair a delete with the
// malloc inside.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// However many allocations succeed before one fails, the run ends with
// status 3 and its line, after a part of the normal output, and releases
// what it holds.
TEST(TreedriverMemoire, UneAllocationRefuseeDonneLeStatutTrois) {
    const std::string entree = "5 3 8 1 -1";
    const std::string complete = "5\n(3 5 .)\n(3 5 8)\n((1 3 .) 5 8)\n";
    for (int permis = 0; permis <= 4; ++permis) {
        std::istringstream in(entree);
        std::ostringstream out;
        std::ostringstream err;
        allocationsPermises = permis;
        const int statut =
            commun::executer(treedriver::NOM, treedriver::run, in, out, err);
        allocationsPermises = -1;
        EXPECT_EQ(statut, 3) << permis;
        EXPECT_EQ(complete.rfind(out.str(), 0), 0u) << out.str();
        EXPECT_EQ(err.str(), "treedriver: mémoire épuisée\n");
    }
}

// Printing after each insertion, as the driver does, costs no allocation once
// the walk has reached the tree's depth, however deep the tree.
TEST(TreedriverMemoire, ImprimerLArbreNAlloueRienApresLaPremiereFois) {
    Abr arbre = nullptr;
    for (int v = 0; v < 10000; ++v) arbre = ajout_abr_rec(v, arbre);
    std::ostream nulle(nullptr);  // writes nothing and allocates nothing
    imprime_abrV2(arbre, nulle);
    const long avant = allocations;
    for (int i = 0; i < 10; ++i) imprime_abrV2(arbre, nulle);
    EXPECT_EQ(allocations, avant);
    clear_abr(arbre);
}

}  // namespace
