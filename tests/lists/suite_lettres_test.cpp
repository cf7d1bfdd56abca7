/*
 * Drives the character list through its init, add, print and clear functions, checking the printed
 * text and the tete and longueur fields. The fixture gives each TEST_F a freshly initialised list
 * and clears it afterwards; the last test manages its own list and captures std::cout to check the
 * default output stream.
 */
#include "lists/suite_lettres.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace std::string_literals;

// A list set up before each test and released after it.
class SuiteLettresTest : public testing::Test {
  protected:
    void SetUp() override { init_suite_lettres(&s); }
    void TearDown() override { clear_suite_lettres(&s); }

    std::string imprime() {
        std::ostringstream out;
        imprimer_suite_lettres(&s, out);
        return out.str();
    }

    SuiteLettres s;
};

TEST_F(SuiteLettresTest, ListeVidePrintEmptyListEtUneLigneVide) {
    EXPECT_EQ(s.tete, nullptr);
    EXPECT_EQ(s.longueur, 0);
    // The newline that ends a printed list follows the EmptyList line too, hence two.
    EXPECT_EQ(imprime(), "EmptyList\n\n");
}

TEST_F(SuiteLettresTest, EnQueueDUneListeVide) {
    ajouter_en_queue_suite_lettres(&s, 'z');
    EXPECT_EQ(s.longueur, 1);
    EXPECT_EQ(imprime(), "z\n");
}

TEST_F(SuiteLettresTest, EnTeteRenverseLOrdre) {
    // A std::string literal leaves out the terminating null, which a range-for over a plain
    // literal would also add to the list.
    for (char c : "abc"s) ajouter_en_tete_suite_lettres(&s, c);
    EXPECT_EQ(imprime(), "cba\n");
}

TEST_F(SuiteLettresTest, EnQueueGardeLOrdre) {
    for (char c : "abc"s) ajouter_en_queue_suite_lettres(&s, c);
    EXPECT_EQ(imprime(), "abc\n");
    EXPECT_EQ(s.longueur, 3);
}

TEST_F(SuiteLettresTest, LesDeuxBoutsMelanges) {
    ajouter_en_queue_suite_lettres(&s, 'b');
    ajouter_en_queue_suite_lettres(&s, 'c');
    ajouter_en_tete_suite_lettres(&s, 'a');
    EXPECT_EQ(imprime(), "abc\n");
}

TEST_F(SuiteLettresTest, TousLesOctetsRevenentTelsQuels) {
    // The s suffix keeps the embedded null: the string holds 5 bytes, where a conversion from a
    // plain literal would stop after x.
    const std::string octets = "x\0\xff\x80\n"s;
    for (char c : octets) ajouter_en_queue_suite_lettres(&s, c);
    EXPECT_EQ(imprime(), octets + "\n");
}

TEST_F(SuiteLettresTest, ImprimerDeuxFoisDonneLaMemeChose) {
    ajouter_en_tete_suite_lettres(&s, 'q');
    EXPECT_EQ(imprime(), "q\n");
    EXPECT_EQ(imprime(), "q\n");
}

TEST_F(SuiteLettresTest, LibererRemetLaListeAVide) {
    ajouter_en_tete_suite_lettres(&s, 'a');
    ajouter_en_tete_suite_lettres(&s, 'b');
    clear_suite_lettres(&s);
    EXPECT_EQ(s.tete, nullptr);
    EXPECT_EQ(s.longueur, 0);
    EXPECT_EQ(imprime(), "EmptyList\n\n");
    clear_suite_lettres(&s);  // a second release is harmless
    ajouter_en_queue_suite_lettres(&s, 'c');
    EXPECT_EQ(imprime(), "c\n");
}

TEST_F(SuiteLettresTest, UnMillionDeCaracteres) {
    for (int i = 0; i < 1000000; ++i) {
        ajouter_en_tete_suite_lettres(&s, static_cast<char>('a' + i % 26));
    }
    EXPECT_EQ(s.longueur, 1000000);
    const std::string sortie = imprime();
    ASSERT_EQ(sortie.size(), 1000001u);
    EXPECT_EQ(sortie.substr(0, 3), "nml");  // 999999 % 26 == 13
    // Adding at the head puts the first three letters last: offsets 999997 to 1000000 hold c, b, a
    // and the newline.
    EXPECT_EQ(sortie.substr(999997), "cba\n");
}

TEST(SuiteLettres, ImprimeSurLaSortieStandardParDefaut) {
    SuiteLettres s;
    init_suite_lettres(&s);
    ajouter_en_tete_suite_lettres(&s, 'k');
    std::ostringstream capture;
    std::streambuf* const avant = std::cout.rdbuf(capture.rdbuf());
    imprimer_suite_lettres(&s);
    // Put back before capture is destroyed, or std::cout would keep a pointer to a dead buffer.
    std::cout.rdbuf(avant);
    EXPECT_EQ(capture.str(), "k\n");
    clear_suite_lettres(&s);
}

}  // namespace
