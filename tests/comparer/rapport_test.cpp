/*
 * Checks the text shown to a user when a candidate's output differs from the model's: escaped
 * bytes, counted nouns, the full report, and a replay command that is both compared as text and
 * run through a real shell.
 */
#include "comparer/rapport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "lanceur/lanceur.hpp"

namespace {

TEST(ComparerRapport, MontreLesOctetsAvecDesEchappementsVisibles) {
    EXPECT_EQ(comparer::montrer("a \n\t\r\"\\\x01\x7f\xc3"),
              "\"a \\n\\t\\r\\\"\\\\\\x01\\x7f\\xc3\"");
}

TEST(ComparerRapport, LeNomPrendUnSAuDelaDeUn) {
    EXPECT_EQ(comparer::compter(0, "essai"), "0 essai");
    EXPECT_EQ(comparer::compter(1, "octet"), "1 octet");
    // The s goes at the end of the whole phrase, so "cas", which already ends in one, stays as it
    // is.
    EXPECT_EQ(comparer::compter(2, "cas fixe"), "2 cas fixes");
}

TEST(ComparerRapport, LaCommandeDeRejeuCiteCeQuIlFaut) {
    // A single quote closes the quoted word, is escaped, then reopens it; % is doubled because the
    // input is printf's format.
    EXPECT_EQ(comparer::commandeDeRejeu("it's 5%\n\x01", {"python3", "mon calcul.py"}),
              "printf 'it'\\''s 5%%\\n\\001' | python3 'mon calcul.py'");
}

// The replay command, run by the shell, feeds exactly the input again.
TEST(ComparerRapport, LaCommandeDeRejeuRedonneChaqueOctet) {
    std::string tous;
    // The counter is an int, since a char could never reach 256; the bytes include NUL, which no
    // shell argument can hold raw.
    for (int c = 0; c < 256; ++c) tous += static_cast<char>(c);
    lanceur::Demande demande;
    demande.commande = {"/bin/sh", "-c", comparer::commandeDeRejeu(tous, {"cat"})};
    demande.limites.delai = std::chrono::seconds(10);
    const lanceur::Resultat e = lanceur::executer(demande);
    EXPECT_EQ(e.statut, 0) << e.erreur;
    EXPECT_EQ(e.sortie, tous);
}

TEST(ComparerRapport, MarqueLePremierOctetDifferent) {
    comparer::Execution candidat;
    candidat.statut = 0;
    candidat.sortie = "a\tX\n";
    std::ostringstream out;
    lanceur::Limites limites;
    limites.delai = std::chrono::milliseconds(2000);
    comparer::rapporterDifference(out, "digitloop", "essai n° 3", "7\n", {0, "a\tb\n"},
                                  candidat, {"./moi"}, limites, "délai 2000 ms");
    // The caret follows the escaped text: two spaces, the quote, a and the two characters of \t
    // put X at column 6, while its byte offset, from 0, is 2.
    EXPECT_EQ(out.str(),
              "comparer : digitloop : le candidat diffère du modèle (essai n° 3)\n"
              "entrée la plus petite trouvée (2 octets) :\n"
              "  \"7\\n\"\n"
              "modèle, statut 0 :\n"
              "  \"a\\tb\\n\"\n"
              "candidat, statut 0 :\n"
              "  \"a\\tX\\n\"\n"
              "      ^ premier octet différent (octet 2)\n"
              "limites de chaque exécution : délai 2000 ms\n"
              "pour rejouer :\n"
              "  printf '7\\n' | ./moi\n");
}

}  // namespace
