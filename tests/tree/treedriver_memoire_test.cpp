// The heap running out while the tree grows: the allocation of a tree node is
// replaced here by one that fails after a given number of nodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>

#include "common/lancement.hpp"
#include "tree/abr.hpp"
#include "tree/treedriver.hpp"

namespace {

int noeudsPermis = -1;  // negative: no limit

}  // namespace

void* operator new(std::size_t taille) {
    if (taille == sizeof(NoeudAbr) && noeudsPermis >= 0) {
        if (noeudsPermis == 0) throw std::bad_alloc();
        --noeudsPermis;
    }
    if (void* p = std::malloc(taille == 0 ? 1 : taille)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TreedriverMemoire, UnNoeudRefuseDonneLeStatutTrois) {
    std::istringstream in("5 3 8 1 -1");
    std::ostringstream out;
    std::ostringstream err;
    noeudsPermis = 2;
    const int statut = commun::executer(treedriver::NOM, treedriver::run, in, out, err);
    noeudsPermis = -1;
    EXPECT_EQ(statut, 3);
    EXPECT_EQ(out.str(), "5\n(3 5 .)\n");
    EXPECT_EQ(err.str(), "treedriver: mémoire épuisée\n");
}

}  // namespace
