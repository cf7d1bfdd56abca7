// The heap running out while a character is added: the allocation that the
// list makes without throwing is replaced here by one that fails on demand.
#include <gtest/gtest.h>

#include <new>

#include "lists/suite_lettres.hpp"

namespace {

bool allocationRefusee = false;

}  // namespace

void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    if (allocationRefusee) return nullptr;
    try {
        return ::operator new(taille);
    } catch (...) {
        return nullptr;
    }
}

namespace {

void ajouterSansMemoire(void (*ajouter)(SuiteLettres*, char), int dejaPresents) {
    SuiteLettres s;
    init_suite_lettres(&s);
    for (int i = 0; i < dejaPresents; ++i) ajouter(&s, 'a');
    allocationRefusee = true;
    ajouter(&s, 'b');
}

TEST(SuiteLettresMemoireEpuisee, EnTeteTermineLeProcessusAvecLeMessage) {
    EXPECT_EXIT(ajouterSansMemoire(ajouter_en_tete_suite_lettres, 2),
                testing::ExitedWithCode(1), testing::Eq("error: NoMoreMemory"));
}

TEST(SuiteLettresMemoireEpuisee, EnQueueDUneListeVide) {
    EXPECT_EXIT(ajouterSansMemoire(ajouter_en_queue_suite_lettres, 0),
                testing::ExitedWithCode(1), testing::Eq("error: NoMoreMemory"));
}

TEST(SuiteLettresMemoireEpuisee, EnQueueDUneListeNonVide) {
    EXPECT_EXIT(ajouterSansMemoire(ajouter_en_queue_suite_lettres, 3),
                testing::ExitedWithCode(1), testing::Eq("error: NoMoreMemory"));
}

}  // namespace
