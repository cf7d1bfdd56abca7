// The table linked against a recording stand-in of the two list calls, in
// place of the real list module: it shows exactly which calls the table makes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "table/casiers.hpp"

namespace {

struct Appel {
    std::string fonction;
    const ListeDouble* liste;
    bool operator==(const Appel&) const = default;
};

std::vector<Appel> appels;

}  // namespace

void init_liste_double(ListeDouble* l) { appels.push_back({"init_liste_double", l}); }
void clear_liste_double(ListeDouble* l) { appels.push_back({"clear_liste_double", l}); }

namespace {

// A table whose bytes are all set to one pattern, to see what is written.
class CasiersEnregistres : public testing::Test {
  protected:
    void SetUp() override {
        appels.clear();
        std::memset(static_cast<void*>(&table), 0x5a, sizeof table);
        std::memcpy(&avant, &table, sizeof table);
    }

    // Byte for byte, padding included: SetUp gave every byte a value.
    bool inchangee() const {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        return std::memcmp(&avant, &table, sizeof table) == 0;
    }

    // Ten calls, one per bucket, 0 to 9: the count is the table's promise,
    // not its size.
    std::vector<Appel> attendus(const char* fonction) const {
        std::vector<Appel> liste;
        liste.reserve(10);
        for (int i = 0; i < 10; ++i) liste.push_back({fonction, &table.listes[i]});
        return liste;
    }

    TableCasiers table;
    TableCasiers avant;
};

TEST_F(CasiersEnregistres, InitAppelleInitListeDoubleSurChaqueCasierDansLOrdre) {
    init_table(&table, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(appels, attendus("init_liste_double"));
    EXPECT_TRUE(inchangee());
}

TEST_F(CasiersEnregistres, ClearAppelleClearListeDoubleSurChaqueCasierDansLOrdre) {
    clear_table(&table);
    EXPECT_EQ(appels, attendus("clear_liste_double"));
    EXPECT_TRUE(inchangee());
}

TEST_F(CasiersEnregistres, EnregistrerNeToucheAucunCasier) {
    enregistrer_table(&table, 3.5);
    enregistrer_table(&table, -0.0);
    EXPECT_TRUE(appels.empty());
    EXPECT_TRUE(inchangee());
}

TEST_F(CasiersEnregistres, RechercherRepondUnSurUneTableVide) {
    init_table(&table, nullptr);
    for (double v : {0.0, 1.5, -7.25, 1e300}) EXPECT_EQ(rechercher_table(&table, v), 1);
}

TEST_F(CasiersEnregistres, ImprimerNEcritRien) {
    testing::internal::CaptureStdout();
    imprimer_table(&table);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(appels.empty());
    EXPECT_TRUE(inchangee());
}

}  // namespace
