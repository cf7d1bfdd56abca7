// The table with the real list module.
#include "table/casiers.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Casiers, InitPuisClearLaisseDesCasiersVides) {
    TableCasiers table;
    init_table(&table, nullptr);
    for (const ListeDouble& casier : table.listes) {
        EXPECT_EQ(casier.tete, nullptr);
        EXPECT_EQ(casier.longueur, 0);
    }
    // Filled by hand, since storing keeps nothing: clearing releases it all.
    ajouter_en_queue_liste_double(&table.listes[3], 1.5);
    ajouter_en_tete_liste_double(&table.listes[9], 2.5);
    enregistrer_table(&table, 4.0);
    EXPECT_EQ(rechercher_table(&table, 4.0), 1);
    clear_table(&table);
    for (const ListeDouble& casier : table.listes) EXPECT_EQ(casier.tete, nullptr);
    init_table(&table, nullptr);  // ready again after a tear-down
    clear_table(&table);
}

}  // namespace
