#include "tree/abr.hpp"

#include <algorithm>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

NoeudAbr* nouvelleFeuille(int valeur) { return new NoeudAbr{valeur, nullptr, nullptr}; }

// The record of a tree of one value.
Abr nouvelArbre(int valeur) {
    std::unique_ptr<NoeudAbr> racine(nouvelleFeuille(valeur));
    Abr arbre = new ArbreAbr{racine.get(), racine.get(), racine.get()};
    racine.release();
    return arbre;
}

}  // namespace

Abr ajout_abr_rec(int valeur, Abr arbre) {
    if (arbre == nullptr) return nouvelArbre(valeur);
    // A value past either end goes where the usual walk would take it: to
    // the right of the greatest node, or to the left of the least.
    if (valeur > arbre->maximum->valeur) {
        arbre->maximum->droite = nouvelleFeuille(valeur);
        arbre->maximum = arbre->maximum->droite;
        return arbre;
    }
    if (valeur < arbre->minimum->valeur) {
        arbre->minimum->gauche = nouvelleFeuille(valeur);
        arbre->minimum = arbre->minimum->gauche;
        return arbre;
    }
    NoeudAbr** place = &arbre->racine;
    while (*place != nullptr) {
        if (valeur == (*place)->valeur) return arbre;
        place = valeur < (*place)->valeur ? &(*place)->gauche : &(*place)->droite;
    }
    *place = nouvelleFeuille(valeur);
    return arbre;
}

namespace {

// One node of the printing walk, with how far it has been written: nothing
// yet, its left side, or its left side and its value.
struct Etape {
    const NoeudAbr* noeud;
    int phase;
};

void imprimeSousArbre(const NoeudAbr* racine, std::ostream& out) {
    std::vector<Etape> pile{{racine, 0}};
    while (!pile.empty()) {
        // An index, not a reference: a push may move the elements.
        const std::size_t haut = pile.size() - 1;
        const NoeudAbr* n = pile[haut].noeud;
        if (n == nullptr) {
            out << '.';
            pile.pop_back();
        } else if (n->gauche == nullptr && n->droite == nullptr) {
            out << n->valeur;
            pile.pop_back();
        } else if (pile[haut].phase == 0) {
            out << '(';
            pile[haut].phase = 1;
            pile.push_back({n->gauche, 0});
        } else if (pile[haut].phase == 1) {
            out << ' ' << n->valeur << ' ';
            pile[haut].phase = 2;
            pile.push_back({n->droite, 0});
        } else {
            out << ')';
            pile.pop_back();
        }
    }
}

}  // namespace

void imprime_abrV2(Abr arbre, std::ostream& out) {
    imprimeSousArbre(arbre == nullptr ? nullptr : arbre->racine, out);
    out << '\n';
}

bool recherche_abr_rec(int valeur, Abr arbre) {
    const NoeudAbr* n = arbre == nullptr ? nullptr : arbre->racine;
    while (n != nullptr && n->valeur != valeur) {
        n = valeur < n->valeur ? n->gauche : n->droite;
    }
    return n != nullptr;
}

int hauteur_abr(Abr arbre) {
    int hauteur = 0;
    std::vector<std::pair<const NoeudAbr*, int>> pile;
    if (arbre != nullptr) pile.push_back({arbre->racine, 1});
    while (!pile.empty()) {
        const auto [n, profondeur] = pile.back();
        pile.pop_back();
        hauteur = std::max(hauteur, profondeur);
        if (n->gauche != nullptr) pile.push_back({n->gauche, profondeur + 1});
        if (n->droite != nullptr) pile.push_back({n->droite, profondeur + 1});
    }
    return hauteur;
}

void imprimeDot(Abr arbre, std::ostream& out) {
    // Node names are quoted so that DOT reads negative values as names.
    out << "digraph ABR {\n";
    std::vector<const NoeudAbr*> pile;
    if (arbre != nullptr) pile.push_back(arbre->racine);
    while (!pile.empty()) {
        const NoeudAbr* n = pile.back();
        pile.pop_back();
        out << "  \"" << n->valeur << "\";\n";
        for (const NoeudAbr* enfant : {n->gauche, n->droite}) {
            if (enfant == nullptr) continue;
            out << "  \"" << n->valeur << "\" -> \"" << enfant->valeur << "\";\n";
        }
        if (n->droite != nullptr) pile.push_back(n->droite);
        if (n->gauche != nullptr) pile.push_back(n->gauche);
    }
    out << "}\n";
}

void clear_abr(Abr arbre) {
    if (arbre == nullptr) return;
    // Rotating each left child up until there is none turns the tree into a
    // list along the right links, released as it goes: no stack, so nothing
    // to allocate, even while an exhausted heap is being reported.
    NoeudAbr* n = arbre->racine;
    while (n != nullptr) {
        if (n->gauche != nullptr) {
            NoeudAbr* gauche = n->gauche;
            n->gauche = gauche->droite;
            gauche->droite = n;
            n = gauche;
        } else {
            NoeudAbr* droite = n->droite;
            delete n;
            n = droite;
        }
    }
    delete arbre;
}
