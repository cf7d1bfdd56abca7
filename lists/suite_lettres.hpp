#pragma once
#include <iosfwd>

// A sequence of characters kept as a singly linked list on the heap. The
// caller owns the record: it sets it up with init_suite_lettres and ends its
// use with clear_suite_lettres.

struct Maillon {
    char lettre;
    Maillon* suivant;
};

struct SuiteLettres {
    Maillon* tete;  // null when the list is empty
    int longueur;
};

// Makes *s the empty list.
void init_suite_lettres(SuiteLettres* s);

// Releases every node, then leaves *s the empty list.
void clear_suite_lettres(SuiteLettres* s);

// Writes the longueur stored bytes then '\n', or "EmptyList\n\n" when empty,
// on standard output or on out.
void imprimer_suite_lettres(SuiteLettres* s);
void imprimer_suite_lettres(SuiteLettres* s, std::ostream& out);

// Adds c before the first node. An exhausted heap ends the process with
// "error: NoMoreMemory" on stderr and status 1.
void ajouter_en_tete_suite_lettres(SuiteLettres* s, char c);

// Adds c after the last node (walking the whole list); same failure as above.
void ajouter_en_queue_suite_lettres(SuiteLettres* s, char c);
