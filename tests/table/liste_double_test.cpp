// The double list on its own: the list that each bucket of the table is.
#include "table/liste_double.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ListeDouble, LesDeuxBoutsEtLesDeuxSens) {
    ListeDouble l;
    init_liste_double(&l);
    ajouter_en_queue_liste_double(&l, 2.0);
    ajouter_en_tete_liste_double(&l, 1.0);
    ajouter_en_queue_liste_double(&l, 3.0);
    // Mixed insertions at both ends must give 1, 2, 3.
    ASSERT_EQ(l.longueur, 3);
    std::vector<double> avant;
    for (const NoeudDouble* n = l.tete; n != nullptr; n = n->suivant)
        avant.push_back(n->valeur);
    std::vector<double> arriere;
    // Walking back from the tail checks the precedent links, which the forward walk never reads.
    for (const NoeudDouble* n = l.queue; n != nullptr; n = n->precedent) {
        arriere.push_back(n->valeur);
    }
    EXPECT_EQ(avant, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(arriere, (std::vector<double>{3.0, 2.0, 1.0}));
    clear_liste_double(&l);
    EXPECT_EQ(l.tete, nullptr);
    EXPECT_EQ(l.queue, nullptr);
    EXPECT_EQ(l.longueur, 0);
    // A second clear finds null ends and a zero length, and must accept them.
    clear_liste_double(&l);
}

TEST(ListeDouble, EnTeteDUneListeVidePuisEnQueue) {
    ListeDouble l;
    init_liste_double(&l);
    // Inserting at the head of an empty list must set the tail too, or the next append would have
    // no node to attach to.
    ajouter_en_tete_liste_double(&l, 1.0);
    ajouter_en_queue_liste_double(&l, 2.0);
    std::vector<double> avant;
    for (const NoeudDouble* n = l.tete; n != nullptr; n = n->suivant)
        avant.push_back(n->valeur);
    EXPECT_EQ(avant, (std::vector<double>{1.0, 2.0}));
    // Fatal, because the next line dereferences the tail.
    ASSERT_NE(l.queue, nullptr);
    EXPECT_EQ(l.queue->valeur, 2.0);
    clear_liste_double(&l);
}

}  // namespace
