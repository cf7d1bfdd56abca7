/*
 * Keeps a doubly linked list whose ends and length change together, so adding at either end needs
 * no walk.
 */
#include "table/liste_double.hpp"

void init_liste_double(ListeDouble* l) {
    l->tete = nullptr;
    l->queue = nullptr;
    l->longueur = 0;
}

void clear_liste_double(ListeDouble* l) {
    NoeudDouble* n = l->tete;
    while (n != nullptr) {
        // Read before the delete, which ends the node's life.
        NoeudDouble* suivant = n->suivant;
        delete n;
        n = suivant;
    }
    init_liste_double(l);
}

void ajouter_en_tete_liste_double(ListeDouble* l, double valeur) {
    auto* n = new NoeudDouble{valeur, nullptr, l->tete};
    if (l->tete != nullptr) {
        l->tete->precedent = n;
    } else {
        // On an empty list the new node is both first and last.
        l->queue = n;
    }
    l->tete = n;
    l->longueur += 1;
}

void ajouter_en_queue_liste_double(ListeDouble* l, double valeur) {
    auto* n = new NoeudDouble{valeur, l->queue, nullptr};
    if (l->queue != nullptr) {
        l->queue->suivant = n;
    } else {
        l->tete = n;
    }
    l->queue = n;
    l->longueur += 1;
}
