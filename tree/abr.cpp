#include "tree/abr.hpp"

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

namespace {

NoeudAbr* nouvelleFeuille(int valeur) {
    return new NoeudAbr{valeur, nullptr, nullptr, nullptr, nullptr};
}

}  // namespace

Abr ajout_abr_rec(int valeur, Abr arbre) {
    if (arbre == nullptr) {
        Abr racine = nouvelleFeuille(valeur);
        racine->minimum = racine;
        racine->maximum = racine;
        return racine;
    }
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
    Abr* place = &arbre;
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
        Etape& haut = pile.back();
        const NoeudAbr* n = haut.noeud;
        if (n == nullptr) {
            out << '.';
            pile.pop_back();
        } else if (n->gauche == nullptr && n->droite == nullptr) {
            out << n->valeur;
            pile.pop_back();
        } else if (haut.phase == 0) {
            out << '(';
            haut.phase = 1;
            pile.push_back({n->gauche, 0});  // haut is not used past a push
        } else if (haut.phase == 1) {
            out << ' ' << n->valeur << ' ';
            haut.phase = 2;
            pile.push_back({n->droite, 0});
        } else {
            out << ')';
            pile.pop_back();
        }
    }
}

}  // namespace

void imprime_abrV2(Abr arbre, std::ostream& out) {
    imprimeSousArbre(arbre, out);
    out << '\n';
}

bool recherche_abr_rec(int valeur, Abr arbre) {
    const NoeudAbr* n = arbre;
    while (n != nullptr && n->valeur != valeur) {
        n = valeur < n->valeur ? n->gauche : n->droite;
    }
    return n != nullptr;
}

int hauteur_abr(Abr arbre) {
    int hauteur = 0;
    std::vector<std::pair<const NoeudAbr*, int>> pile;
    if (arbre != nullptr) pile.push_back({arbre, 1});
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
    if (arbre != nullptr) pile.push_back(arbre);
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
    std::vector<NoeudAbr*> pile;
    if (arbre != nullptr) pile.push_back(arbre);
    while (!pile.empty()) {
        NoeudAbr* n = pile.back();
        pile.pop_back();
        if (n->gauche != nullptr) pile.push_back(n->gauche);
        if (n->droite != nullptr) pile.push_back(n->droite);
        delete n;
    }
}
