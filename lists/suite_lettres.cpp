/*
 * Builds, prints and frees a linked list of characters. longueur must equal the number of linked
 * nodes, because printing and clearing follow that count and do not test for a null link.
 * init_suite_lettres must come before any other call, since the others read both fields.
 */
#include "lists/suite_lettres.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

namespace {

// The one place that allocates a node. The module reports an exhausted heap
// by ending the process, so no exception may leave it.
Maillon* nouveauMaillon(char c, Maillon* suivant) {
    Maillon* m = new (std::nothrow) Maillon{c, suivant};
    if (m == nullptr) {
        std::fputs("error: NoMoreMemory", stderr);
        std::exit(1);
    }
    return m;
}

}  // namespace

void init_suite_lettres(SuiteLettres* s) {
    s->tete = nullptr;
    s->longueur = 0;
}

void clear_suite_lettres(SuiteLettres* s) {
    Maillon* m = s->tete;
    for (int i = 0; i < s->longueur; ++i) {
        // The link is read before delete, as the node may not be touched afterwards.
        Maillon* suivant = m->suivant;
        delete m;
        m = suivant;
    }
    init_suite_lettres(s);
}

void imprimer_suite_lettres(SuiteLettres* s, std::ostream& out) {
    if (s->tete == nullptr) {
        out << "EmptyList\n";
    } else {
        const Maillon* m = s->tete;
        for (int i = 0; i < s->longueur; ++i) {
            out.put(m->lettre);
            m = m->suivant;
        }
    }
    out << '\n';
}

void imprimer_suite_lettres(SuiteLettres* s) { imprimer_suite_lettres(s, std::cout); }

void ajouter_en_tete_suite_lettres(SuiteLettres* s, char c) {
    // The old head is passed on before tete is overwritten, so the new node leads to the rest of
    // the list.
    s->tete = nouveauMaillon(c, s->tete);
    s->longueur += 1;
}

void ajouter_en_queue_suite_lettres(SuiteLettres* s, char c) {
    // An empty list has no last node to link from; the new node becomes the head.
    if (s->tete == nullptr) {
        ajouter_en_tete_suite_lettres(s, c);
        return;
    }
    Maillon* nouveau = nouveauMaillon(c, nullptr);
    Maillon* dernier = s->tete;
    while (dernier->suivant != nullptr) dernier = dernier->suivant;
    dernier->suivant = nouveau;
    s->longueur += 1;
}
