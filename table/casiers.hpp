#pragma once
#include "table/liste_double.hpp"

// A table of ten buckets for double, each bucket a ListeDouble held in the
// record itself. The caller owns the record: init_table sets it up and
// clear_table ends its use.

constexpr int NOMBRE_CASIERS = 10;

struct TableCasiers {
    ListeDouble listes[NOMBRE_CASIERS];
};

// Sets up the ten buckets, 0 to 9 in order; inutilise is not read.
void init_table(TableCasiers* t, void* inutilise);

// Clears the ten buckets, 0 to 9 in order.
void clear_table(TableCasiers* t);

// Stores nothing: the table is left as it is.
void enregistrer_table(TableCasiers* t, double valeur);

// Always 1, the truth value for present.
int rechercher_table(TableCasiers* t, double valeur);

// Writes nothing.
void imprimer_table(TableCasiers* t);
