#pragma once
#include <iosfwd>
#include <vector>

// A binary search tree of int: smaller values to the left, greater ones to
// the right, each value at most once. The handle points to the tree's own
// record; null is the empty tree, and every operation accepts it. No
// operation recurses, so a degenerate tree of any depth is safe.

struct NoeudAbr {
    int valeur;
    NoeudAbr* gauche;
    NoeudAbr* droite;
};

// One node of the printing walk, with how far it has been written: nothing
// yet, its left side, or its left side and its value.
struct EtapeImpression {
    const NoeudAbr* noeud;
    int phase;
};

// The root, and the nodes of the least and the greatest value, so that
// sorted input does not cost quadratic time; and the printing walk's stack
// and the block its text is gathered in, kept from one printing to the next,
// so that printing the tree after each insertion allocates nothing once the
// stack has grown to the tree's depth, and takes little of the call stack.
struct ArbreAbr {
    NoeudAbr* racine;
    NoeudAbr* minimum;
    NoeudAbr* maximum;
    std::vector<EtapeImpression> pile;
    std::vector<char> texte;
};
using Abr = ArbreAbr*;

// The tree with valeur added (unchanged when it already holds it). An
// exhausted heap throws std::bad_alloc and leaves the tree as it was.
Abr ajout_abr_rec(int valeur, Abr arbre);

// Writes the tree on one line showing its shape, then '\n': "." for an empty
// tree, the value alone for a leaf, "(gauche valeur droite)" otherwise.
void imprime_abrV2(Abr arbre, std::ostream& out);

// true exactly when the tree holds valeur.
bool recherche_abr_rec(int valeur, Abr arbre);

// Number of nodes on the longest path from the root: 0 when empty.
int hauteur_abr(Abr arbre);

// Writes the tree in the Graphviz DOT language, one node per value and one
// edge per link.
void imprimeDot(Abr arbre, std::ostream& out);

// Releases every node of the tree and its record.
void clear_abr(Abr arbre);
