/*
 * Checks the binary search tree through its printed shape, height, lookups and DOT text. Most
 * tests build an Arbre from a list of values, whose insertion order decides the shape, and its
 * destructor releases the nodes. A tree of a million chained values checks that depth neither
 * exhausts the call stack nor makes insertion at the ends slow.
 */
#include "tree/abr.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "processus.hpp"

namespace {

// A tree built from values inserted in order, released at the end.
class Arbre {
  public:
    explicit Arbre(const std::vector<int>& valeurs) {
        // The result must be kept: the first insertion turns the null tree into a record, and
        // later ones return that same record.
        for (int v : valeurs) racine = ajout_abr_rec(v, racine);
    }
    ~Arbre() { clear_abr(racine); }
    // A copy would share the same record, and both destructors would release it.
    Arbre(const Arbre&) = delete;
    Arbre& operator=(const Arbre&) = delete;

    std::string forme() const {
        std::ostringstream out;
        imprime_abrV2(racine, out);
        return out.str();
    }
    std::string dot() const {
        std::ostringstream out;
        imprimeDot(racine, out);
        return out.str();
    }

    Abr racine = nullptr;
};

// One insertion order with its expected print and height. An empty tree has height 0 and a leaf 1.
struct Forme {
    const char* nom;
    std::vector<int> valeurs;
    const char* attendue;
    int hauteur;
};

class AbrFormes : public testing::TestWithParam<Forme> {};

TEST_P(AbrFormes, ImprimeLaFormeEtMesureLaHauteur) {
    const Arbre a(GetParam().valeurs);
    EXPECT_EQ(a.forme(), GetParam().attendue);
    EXPECT_EQ(hauteur_abr(a.racine), GetParam().hauteur);
}

// For 0, -5, 4, -7, -1: -5 and 4 go under 0, then -7 and -1 under -5, giving three levels. A
// repeated value adds no node, and a missing child prints as a dot only beside a present one.
INSTANTIATE_TEST_SUITE_P(
    Abr, AbrFormes,
    testing::Values(
        Forme{"Vide", {}, ".\n", 0}, Forme{"UneFeuille", {7}, "7\n", 1},
        Forme{"Equilibre", {5, 3, 8}, "(3 5 8)\n", 2},
        Forme{"FilsGaucheSeul", {5, 3}, "(3 5 .)\n", 2},
        Forme{"FilsDroitSeul", {5, 8}, "(. 5 8)\n", 2},
        Forme{"Croissant", {1, 2, 3}, "(. 1 (. 2 3))\n", 3},
        Forme{"Decroissant", {3, 2, 1}, "((1 2 .) 3 .)\n", 3},
        Forme{"MemesValeursAutreForme", {2, 1, 3}, "(1 2 3)\n", 2},
        Forme{"ValeursNegativesEtZero", {0, -5, 4, -7, -1}, "((-7 -5 -1) 0 4)\n", 3},
        Forme{"ValeurRepetee", {5, 3, 5, 3, 8}, "(3 5 8)\n", 2}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(Abr, UneValeurDejaPresenteLaisseLArbreInchange) {
    Arbre a({4, 2});
    const Abr avant = a.racine;
    EXPECT_EQ(ajout_abr_rec(2, a.racine), avant);
    EXPECT_EQ(a.forme(), "(2 4 .)\n");
}

TEST(Abr, Recherche) {
    const Arbre a({5, 3, 8, -2, 0});
    for (int v : {5, 3, 8, -2, 0}) EXPECT_TRUE(recherche_abr_rec(v, a.racine)) << v;
    // The absent values fall in gaps between nodes as well as past both ends, 9 and -3.
    for (int v : {1, 4, 9, -3, 6}) EXPECT_FALSE(recherche_abr_rec(v, a.racine)) << v;
    EXPECT_FALSE(recherche_abr_rec(3, nullptr));
}

TEST(Abr, LArbreVideEnDot) {
    const Arbre a({});
    EXPECT_EQ(a.dot(), "digraph ABR {\n}\n");
    clear_abr(nullptr);
}

TEST(Abr, UnNoeudEtUnLienParValeurEnDot) {
    const Arbre a({5, 3, 8, -1});
    // Nodes come parent first, left subtree before right, each followed at once by its links.
    EXPECT_EQ(a.dot(),
              "digraph ABR {\n"
              "  \"5\";\n"
              "  \"5\" -> \"3\";\n"
              "  \"5\" -> \"8\";\n"
              "  \"3\";\n"
              "  \"3\" -> \"-1\";\n"
              "  \"-1\";\n"
              "  \"8\";\n"
              "}\n");
}

TEST(Abr, UnArbreDegenereDUnMillionDeValeurs) {
    Arbre a({});
    for (int v = 0; v < 1000000; ++v) a.racine = ajout_abr_rec(v, a.racine);
    EXPECT_TRUE(recherche_abr_rec(999999, a.racine));
    EXPECT_FALSE(recherche_abr_rec(1000000, a.racine));
    EXPECT_EQ(hauteur_abr(a.racine), 1000000);
    const std::string forme = a.forme();
    EXPECT_EQ(forme.substr(0, 10), "(. 0 (. 1 ");
    // All nodes but the last, 999999, have a child and open a parenthesis, so 999999 of them close
    // together at the end.
    const std::string fin = "(. 999998 999999" + std::string(999999, ')') + "\n";
    // Without this, the subtraction below could wrap around.
    ASSERT_GE(forme.size(), fin.size());
    EXPECT_EQ(forme.substr(forme.size() - fin.size()), fin);
    EXPECT_FALSE(a.dot().empty());

    // Decreasing values past the least node go straight to its left, as
    // increasing ones go to the right of the greatest: a walk from the root
    // would make this quadratic.
    for (int v = -1; v >= -1000000; --v) a.racine = ajout_abr_rec(v, a.racine);
    // The root 0 plus a million negatives on its left make 1000001 levels; the right side stays at
    // 1000000.
    EXPECT_EQ(hauteur_abr(a.racine), 1000001);
    EXPECT_TRUE(recherche_abr_rec(-1000000, a.racine));
    EXPECT_EQ(a.forme().substr(0, 16), "((((((((((((((((");
}

TEST(Abr, GraphvizAccepteLeDot) {
#ifndef CHEMIN_DOT
    GTEST_SKIP() << "Graphviz's dot was not found when the build was configured";
#else
    // The least int is written as a difference because 2147483648 does not fit in an int.
    const Arbre a({5, 3, 8, -1, 0, -2147483647 - 1, 2147483647});
    // With -Tcanon, dot parses the graph and prints it back as DOT, without drawing it.
    const Execution e = executer(CHEMIN_DOT, a.dot(), {"-Tcanon"});
    EXPECT_EQ(e.statut, 0) << e.erreur;
    EXPECT_EQ(e.erreur, "");
    EXPECT_NE(e.sortie.find("-2147483648"), std::string::npos);
#endif
}

}  // namespace
