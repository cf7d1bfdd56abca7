#pragma once

// A doubly linked list of double on the heap. The caller owns the record: it
// sets it up with init_liste_double and ends its use with clear_liste_double.

struct NoeudDouble {
    double valeur;
    NoeudDouble* precedent;
    NoeudDouble* suivant;
};

struct ListeDouble {
    NoeudDouble* tete;   // null when the list is empty
    NoeudDouble* queue;  // null when the list is empty
    int longueur;
};

// Makes *l the empty list.
void init_liste_double(ListeDouble* l);

// Releases every node, then leaves *l the empty list.
void clear_liste_double(ListeDouble* l);

// Adds valeur before the first node. An exhausted heap throws std::bad_alloc
// and leaves the list as it was.
void ajouter_en_tete_liste_double(ListeDouble* l, double valeur);

// Adds valeur after the last node; the same on an exhausted heap.
void ajouter_en_queue_liste_double(ListeDouble* l, double valeur);
