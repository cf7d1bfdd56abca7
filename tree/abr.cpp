#include "tree/abr.hpp"

#include <algorithm>
#include <charconv>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

NoeudAbr* nouvelleFeuille(int valeur) { return new NoeudAbr{valeur, nullptr, nullptr}; }

// The record of a tree of one value.
Abr nouvelArbre(int valeur) {
    std::unique_ptr<NoeudAbr> racine(nouvelleFeuille(valeur));
    Abr arbre = new ArbreAbr{racine.get(), racine.get(), racine.get(), {}, {}};
    static_cast<void>(racine.release());  // the tree owns it now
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

bool estFeuille(const NoeudAbr* n) {
    return n->gauche == nullptr && n->droite == nullptr;
}

// The one-line form of a non-empty tree, then '\n', written without
// recursion. A tree of n nodes is printed after each insertion, so this is
// where the driver spends its time: the text is gathered in a block, and the
// stack of opened subtrees is the tree's own; both are kept from one printing
// to the next. Each opened subtree waits for its left side (phase 0), then
// for its value and right side (1), then for its closing (2). The stack is
// indexed, not referenced, since opening a subtree may move its elements.
void imprimeSousArbre(const NoeudAbr* racine, std::vector<EtapeImpression>& pile,
                      std::vector<char>& texte, std::ostream& out) {
    constexpr std::ptrdiff_t ENTIER_MAX = 11;  // "-2147483648"
    constexpr std::size_t TAILLE_TEXTE = 8192;
    if (texte.size() < TAILLE_TEXTE) texte.resize(TAILLE_TEXTE);
    char* const tampon = texte.data();
    char* const finTampon = tampon + texte.size();
    char* ecrit = tampon;
    auto place = [&](std::ptrdiff_t n) {
        if (finTampon - ecrit < n) {
            out.write(tampon, ecrit - tampon);
            ecrit = tampon;
        }
    };
    auto caractere = [&](char c) {
        place(1);
        *ecrit++ = c;
    };
    auto entier = [&](int valeur) {
        place(ENTIER_MAX);
        ecrit = std::to_chars(ecrit, ecrit + ENTIER_MAX, valeur).ptr;
    };

    // The stack's elements through a local pointer, renewed when it grows:
    // the compiler must assume that a character written may change what the
    // vector holds, not what a local holds.
    EtapeImpression* etapes = pile.data();
    std::size_t hauteur = 0;
    // "." for an empty subtree, a leaf's value, or the opening of a subtree,
    // which goes on the stack to be finished.
    auto ouvrir = [&](const NoeudAbr* n) {
        if (n == nullptr) {
            caractere('.');
        } else if (estFeuille(n)) {
            entier(n->valeur);
        } else {
            caractere('(');
            if (hauteur == pile.size()) {
                pile.resize(2 * hauteur + 16);
                etapes = pile.data();
            }
            etapes[hauteur++] = {n, 0};
        }
    };

    ouvrir(racine);
    while (hauteur > 0) {
        const std::size_t haut = hauteur - 1;
        const NoeudAbr* n = etapes[haut].noeud;
        if (etapes[haut].phase == 0) {
            etapes[haut].phase = 1;
            ouvrir(n->gauche);
        } else if (etapes[haut].phase == 1) {
            etapes[haut].phase = 2;
            caractere(' ');
            entier(n->valeur);
            caractere(' ');
            ouvrir(n->droite);
        } else {
            caractere(')');
            --hauteur;
        }
    }
    caractere('\n');
    out.write(tampon, ecrit - tampon);
}

}  // namespace

void imprime_abrV2(Abr arbre, std::ostream& out) {
    if (arbre == nullptr) {
        out << ".\n";
        return;
    }
    imprimeSousArbre(arbre->racine, arbre->pile, arbre->texte, out);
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
