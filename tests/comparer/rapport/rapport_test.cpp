#include "comparer/rapport/rapport.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include "comparer/texte/collation.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"
#include "lanceur/lanceur.hpp"

namespace {

struct Vu {
    const char* nom;
    std::string octets;
    std::string montre;
};

class ComparerMontrer : public testing::TestWithParam<Vu> {};

// Valid UTF-8 is shown as its characters; controls (C0, DEL, C1) and bytes
// that are not UTF-8 are escaped, since they drive terminals.
TEST_P(ComparerMontrer, AvecDesEchappementsVisibles) {
    EXPECT_EQ(comparer::montrerAuTerminal(GetParam().octets), GetParam().montre);
}

INSTANTIATE_TEST_SUITE_P(
    Octets, ComparerMontrer,
    testing::Values(Vu{"Ascii", "a \n\t\r\"\\", "\"a \\n\\t\\r\\\"\\\\\""},
                    Vu{"Controles", std::string("\x01\x1b\x7f\0", 4),
                       "\"\\x01\\x1b\\x7f\\x00\""},
                    Vu{"Francais", "été à l'œil", "\"été à l'œil\""},
                    Vu{"QuatreOctets", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
                    Vu{"ControleC1", "\xc2\x9b", "\"\\xc2\\x9b\""},
                    Vu{"PasUtf8", "\xc3(\xff\xe9", "\"\\xc3(\\xff\\xe9\""},
                    Vu{"Tronque", "\xe2\x82", "\"\\xe2\\x82\""},
                    Vu{"TropLong", "\xc0\xaf", "\"\\xc0\\xaf\""},
                    Vu{"Substitut", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(ComparerRapport, LeNomPrendUnSAuDelaDeUn) {
    EXPECT_EQ(comparer::compter(0, "essai"), "0 essai");
    EXPECT_EQ(comparer::compter(1, "octet"), "1 octet");
    EXPECT_EQ(comparer::compter(2, "cas fixe"), "2 cas fixes");
}

TEST(ComparerRapport, LaCommandeDeRejeuCiteCeQuIlFaut) {
    EXPECT_EQ(comparer::commandeDeRejeu("-it's 5%\n\x01", {"python3", "mon calcul.py"},
                                        {"LANG=C.UTF-8", "A=b c"}),
              "printf '%b' '-it'\\''s 5%\\0012\\0001' | env -i 'LANG=C.UTF-8' 'A=b c' "
              "python3 'mon calcul.py'");
    // What a terminal would obey (a carriage return, an escape, a C1
    // control) or garble (a byte that is not UTF-8) is never written raw.
    EXPECT_EQ(comparer::commandeDeRejeu("", {"./a\rb\x1b[2Jé\xc2\x9b\xff"}, {}),
              "printf '%b' '' | env -i './a'\"$(printf '\\015')\"'b'\"$(printf "
              "'\\033')\"'[2Jé'\""
              "$(printf '\\302\\233\\377')\"''");
}

// The replay is bounded by the run's time limit, in seconds as timeout reads
// them.
TEST(ComparerRapport, LaCommandeDeRejeuEstBornee) {
    const std::pair<long, const char*> delais[] = {
        {2000, "2"}, {2500, "2.5"}, {1, "0.001"}, {86'400'000, "86400"}, {1010, "1.01"}};
    for (const auto& [ms, secondes] : delais)
        EXPECT_EQ(
            comparer::commandeDeRejeu("1", {"./x"}, {}, std::chrono::milliseconds(ms)),
            std::string("printf '%b' '1' | timeout -s KILL ") + secondes + " env -i ./x");
}

// Where comparer's runs have their addresses fixed, the replay has them
// too, inside its time limit.
TEST(ComparerRapport, LaCommandeDeRejeuFixeLesAdressesCommeLesExecutions) {
    EXPECT_EQ(comparer::commandeDeRejeu("1", {"./x"}, {"A=1"}, std::chrono::seconds(2),
                                        "", true),
              "printf '%b' '1' | timeout -s KILL 2 setarch -R env -i 'A=1' ./x");
}

// The replay gives the command the run's environment and nothing else.
TEST(ComparerRapport, LaCommandeDeRejeuDonneLEnvironnementDeLExecution) {
    lanceur::Demande demande;
    demande.commande = {
        "/bin/sh", "-c",
        comparer::commandeDeRejeu("", {"/usr/bin/env"}, {"A=1  2", "B=$x'\"", "C=\t"})};
    demande.limites.delai = std::chrono::seconds(10);
    const lanceur::Resultat e = lanceur::executer(demande);
    EXPECT_EQ(e.statut, 0) << e.erreur;
    EXPECT_EQ(e.sortie, "A=1  2\nB=$x'\"\nC=\t\n");
}

struct Rejeu {
    const char* nom;
    std::string entree;
    std::vector<std::string> commande;  // after the program that echoes its input
    std::string dansLeChemin = {};      // bytes in the name of its folder
};

// Every character of the line is one that a terminal shows as it is.
bool montrable(const std::string& ligne) {
    for (std::size_t i = 0; i < ligne.size();) {
        const std::size_t n = comparer::longueurUtf8(ligne, i);
        const auto octet = static_cast<unsigned char>(ligne[i]);
        if (n == 0 || (n == 1 && (octet < 0x20 || octet == 0x7f)) ||
            (n == 2 && octet == 0xc2 && static_cast<unsigned char>(ligne[i + 1]) < 0xa0))
            return false;
        i += n;
    }
    return true;
}

class ComparerRejeu : public testing::TestWithParam<Rejeu> {};

// The printed command, run by /bin/sh, feeds exactly the input's bytes to
// the command, whatever its path holds. The folder is this process's own,
// so that runs by other users, or at once, never meet.
TEST_P(ComparerRejeu, RedonneChaqueOctet) {
    const std::string dossier = testing::TempDir() + "rejeu ; < $x '\" a=b " +
                                GetParam().nom + GetParam().dansLeChemin + " " +
                                std::to_string(getpid());
    std::filesystem::create_directories(dossier);
    const std::string copie = dossier + "/cat -n";
    std::filesystem::copy_file("/bin/cat", copie,
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> commande = {copie};
    commande.insert(commande.end(), GetParam().commande.begin(),
                    GetParam().commande.end());
    const std::string ligne =
        comparer::commandeDeRejeu(GetParam().entree, commande, {"PATH=/usr/bin:/bin"});
    EXPECT_TRUE(montrable(ligne)) << ligne;
    lanceur::Demande demande;
    demande.commande = {"/bin/sh", "-c", ligne};
    demande.limites.delai = std::chrono::seconds(10);
    const lanceur::Resultat e = lanceur::executer(demande);
    std::filesystem::remove_all(dossier);
    EXPECT_EQ(e.statut, 0) << e.erreur;
    EXPECT_EQ(e.sortie, GetParam().entree);
}

std::string tousLesOctets() {
    std::string tous;
    for (int c = 0; c < 256; ++c) tous += static_cast<char>(c);
    return tous;
}

INSTANTIATE_TEST_SUITE_P(
    Entrees, ComparerRejeu,
    testing::Values(Rejeu{"TousLesOctets", tousLesOctets(), {}},
                    Rejeu{"TiretDAbord", "-111", {}},
                    Rejeu{"TiretsEtOptions", "--help -n", {"-"}},
                    Rejeu{"PourcentEtBarre", "%d %s \\n \\c \\0101 %%", {}},
                    Rejeu{"Guillemets", "'\"' `x` $HOME", {}},
                    Rejeu{"NulEtDel", std::string("a\0b\x7f", 4), {}},
                    Rejeu{"Utf8EtAuDela", "\xc3\xa9\xff\x80", {}},
                    Rejeu{"CheminDeControles", "abc", {}, "\r\x1b]0;x\x07\x7f\xc2\x9b"},
                    Rejeu{"CheminPasUtf8", "abc", {}, "\xff\xc3"},
                    Rejeu{"SansSautDeLigneFinal", "abc", {}}, Rejeu{"Vide", "", {}}),
    [](const auto& cas) { return std::string(cas.param.nom); });

comparer::Contexte contexte() {
    comparer::Contexte c;
    c.programme = "stepcalc";
    c.ouTrouvee = "essai n° 3";
    c.executionsDeReduction = 14;
    c.commande = {"./moi"};
    c.limites.delai = std::chrono::milliseconds(2000);
    c.enVigueur = "délai 2000 ms";
    return c;
}

// The lines that agree are shown once, the first that differs from both
// sides with a caret under where it differs, then what follows is counted.
TEST(ComparerRapport, LigneParLigneAvecLaPremiereDifferenceMarquee) {
    comparer::Execution candidat;
    candidat.statut = 0;
    candidat.sortie = "0.000000\n\nf1:0.000000 signe: - f2: 1.000000 = 1.000000\nfin\n";
    candidat.erreur = "avertissement : été\nligne 2\n";
    std::ostringstream out;
    comparer::rapporterDifference(
        out, contexte(),
        "0-1=", {0, "0.000000\n\nf1:0.000000 signe: - f2: 1.000000 = -1.000000\n"},
        candidat);
    EXPECT_EQ(
        out.str(),
        "comparer : stepcalc : le candidat diffère du modèle (essai n° 3)\n"
        "entrée la plus petite trouvée (4 octets, après 14 exécutions de réduction) :\n"
        "  \"0-1=\"\n"
        "sorties, ligne par ligne :\n"
        "   1   \"0.000000\\n\"\n"
        "   2   \"\\n\"\n"
        "   3 ! modèle   : \"f1:0.000000 signe: - f2: 1.000000 = -1.000000\\n\"\n"
        "     ! candidat : \"f1:0.000000 signe: - f2: 1.000000 = 1.000000\\n\"\n"
        "                                                      ^ première différence "
        "(ligne 3, octet 37)\n"
        "       (ensuite : 0 ligne du modèle, 1 ligne du candidat)\n"
        "modèle : statut 0 ; candidat : statut 0\n"
        "sortie d'erreur du candidat :\n"
        "  avertissement : été\n"
        "  ligne 2\n"
        "limites de chaque exécution : délai 2000 ms\n"
        "pour rejouer :\n"
        "  printf '%b' '0-1=' | timeout -s KILL 2 env -i ./moi\n");
}

TEST(ComparerRapport, SeulLeStatutDiffere) {
    comparer::Execution candidat;
    candidat.statut = 1;
    candidat.sortie = "Nombre: 0 Convergence: 0 \n";
    std::ostringstream out;
    comparer::rapporterDifference(out, contexte(), "0",
                                  {0, "Nombre: 0 Convergence: 0 \n"}, candidat);
    EXPECT_NE(out.str().find("sorties identiques (1 ligne)\n"
                             "modèle : statut 0 ; candidat : statut 1\n"
                             "  (sorties identiques : seule la fin diffère)\n"),
              std::string::npos)
        << out.str();
}

TEST(ComparerRapport, LeSignalParSonNom) {
    comparer::Execution e;
    e.signal = SIGSEGV;
    EXPECT_EQ(comparer::issueDuCandidat(e, {}),
              "tué par le signal 11 (SIGSEGV, Segmentation fault)");
}

// A long line is shown around where it differs, cut with "…".
// A difference that does not show at every run says how often it showed,
// under the input; one that shows every time says nothing of it.
TEST(ComparerRapport, UneDifferenceQuiNeRevientPasChaqueFoisLeDit) {
    comparer::Contexte c = contexte();
    comparer::Execution candidat;
    candidat.signal = SIGSEGV;
    const std::string ligne =
        "  \"0\"\n  (la différence ne se montre pas à chaque fois : rejouée 5 fois sur "
        "cette entrée, elle s'y montre 2 fois)\n";
    for (const int montree : {2, 5}) {
        c.rejouee = 5;
        c.montree = montree;
        std::ostringstream out;
        comparer::rapporterDifference(out, c, "0", {0, ""}, candidat);
        EXPECT_EQ(out.str().find(ligne) != std::string::npos, montree == 2) << out.str();
    }
}

// A long input is shown by its start and its end, at most 400 bytes, and
// said where it is whole: in its file, which the replay reads, or else in
// the replay line itself.
TEST(ComparerRapport, UneLongueEntreeParSesBouts) {
    const std::string entree = std::string(600, 'a') + std::string(400, 'b');
    comparer::Execution candidat;
    candidat.statut = 0;
    candidat.sortie = "x\n";
    const std::string bouts =
        "  \"" + std::string(266, 'a') + "\" … \"" + std::string(133, 'b') + "\"\n";
    for (const std::string fichier : {"/d/stepcalc.entree", ""}) {
        comparer::Contexte c = contexte();
        c.fichier = fichier;
        std::ostringstream out;
        comparer::rapporterDifference(out, c, entree, {0, "y\n"}, candidat);
        const std::string dit = fichier.empty()
                                    ? "  (entrée entière dans la commande de rejeu)\n"
                                    : "  (entrée entière dans « /d/stepcalc.entree »)\n";
        EXPECT_NE(out.str().find("(1000 octets, après 14 exécutions de réduction) :\n" +
                                 bouts + dit),
                  std::string::npos)
            << out.str();
        const std::string rejeu =
            fichier.empty()
                ? "  printf '%b' '" + entree + "' | timeout -s KILL 2 env -i ./moi\n"
                : "  timeout -s KILL 2 env -i ./moi < /d/stepcalc.entree\n";
        EXPECT_TRUE(out.str().ends_with("pour rejouer :\n" + rejeu)) << out.str();
    }
}

// On a terminal, the marks of the first difference are red, and nothing
// else is: the lines keep their bytes and their columns.
TEST(ComparerRapport, LaDifferenceEnRougeSurUnTerminal) {
    comparer::Contexte c = contexte();
    c.couleur = true;
    comparer::Execution candidat;
    candidat.statut = 0;
    candidat.sortie = "1\n3\n";
    std::ostringstream out;
    comparer::rapporterDifference(out, c, "0", {0, "1\n2\n"}, candidat);
    EXPECT_NE(out.str().find("   1   \"1\\n\"\n"
                             "   2 \033[31m!\033[0m modèle   : \"2\\n\"\n"
                             "     \033[31m!\033[0m candidat : \"3\\n\"\n" +
                             std::string(18, ' ') +
                             "\033[31m^\033[0m première différence (ligne 2, octet 1)\n"),
              std::string::npos)
        << out.str();
    c.couleur = false;
    std::ostringstream sans;
    comparer::rapporterDifference(sans, c, "0", {0, "1\n2\n"}, candidat);
    EXPECT_EQ(sans.str().find('\033'), std::string::npos) << sans.str();
}

TEST(ComparerRapport, UneLongueLigneEstCoupeeAutourDeLaDifference) {
    comparer::Execution candidat;
    candidat.statut = 0;
    candidat.sortie = std::string(500, 'a') + "X" + std::string(500, 'a');
    std::ostringstream out;
    comparer::rapporterDifference(out, contexte(), "0", {0, std::string(1001, 'a')},
                                  candidat);
    const std::string attendu = "     ! candidat : …\"" + std::string(60, 'a') + "X" +
                                std::string(59, 'a') + "\"…\n" + std::string(79, ' ') +
                                "^ première différence (ligne 1, octet 501)\n";
    EXPECT_NE(out.str().find(attendu), std::string::npos) << out.str();
}

// A time-out reads as one: its headline says so, with the model's own time,
// and an output that the candidate never wrote is not shown as a line.
TEST(ComparerRapport, UnDepassementDuDelaiSeLitCommeTel) {
    comparer::Contexte c = contexte();
    c.limites.delai = std::chrono::milliseconds(2000);
    c.secondesDuModele = 0.0004;
    comparer::Execution candidat;
    candidat.delaiDepasse = true;
    std::ostringstream out;
    comparer::rapporterDifference(out, c, "5", {0, "5\n6\n"}, candidat);
    EXPECT_TRUE(out.str().starts_with(
        "comparer : stepcalc : le candidat dépasse le délai de 2000 ms (essai n° 3) ; "
        "sur "
        "cette entrée le modèle répond en moins d'une milliseconde\n"))
        << out.str();
    EXPECT_NE(out.str().find("sorties : le candidat n'a rien écrit avant d'être arrêté ; "
                             "le modèle écrit 2 lignes\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("(fin de la sortie)"), std::string::npos) << out.str();
}

// A long stderr shows its first lines and its last ones, where a traceback
// says what went wrong, its quotes as they are.
TEST(ComparerRapport, LaSortieDErreurGardeSaDerniereLigne) {
    comparer::Execution candidat;
    candidat.statut = 1;
    candidat.sortie = "x\n";
    for (int k = 0; k < 1000; ++k)
        candidat.erreur += "  File \"c.py\", line " + std::to_string(k) + ", in f\n";
    candidat.erreur += "RecursionError: maximum recursion depth exceeded\n";
    std::ostringstream out;
    comparer::rapporterDifference(out, contexte(), "0", {0, "y\n"}, candidat);
    const std::string r = out.str();
    EXPECT_NE(r.find("ses 10 premières lignes et ses 10 dernières) :\n"
                     "    File \"c.py\", line 0, in f\n"),
              std::string::npos)
        << r;
    EXPECT_NE(r.find("  …\n"), std::string::npos) << r;
    EXPECT_NE(r.find("    File \"c.py\", line 999, in f\n"
                     "  RecursionError: maximum recursion depth exceeded\n"),
              std::string::npos)
        << r;
    EXPECT_EQ(r.find("line 500,"), std::string::npos) << r;
}

// The lines that agree before a difference are cut as the differing one
// is: a report stays readable when lines hold thousands of characters.
TEST(ComparerRapport, LesLignesIdentiquesSontCoupees) {
    const std::string longue = std::string(4000, 'a') + "\n";
    comparer::Execution candidat;
    candidat.statut = 0;
    candidat.sortie = longue + "b\n";
    std::ostringstream out;
    comparer::rapporterDifference(out, contexte(), "0", {0, longue + "c\n"}, candidat);
    EXPECT_NE(out.str().find("   1   \"" + std::string(60, 'a') + "\"…\n"),
              std::string::npos)
        << out.str().substr(0, 500);
    EXPECT_LT(out.str().size(), 2000u);
}

// Names in the order a French reader expects: each row's first before its
// second, and never the other way.
TEST(ComparerCollation, CommeUnLecteurFrancais) {
    const std::pair<std::string, std::string> avant[] = {
        {"alice", "Bob"},
        {"bob", "Bob"},
        {"Élodie", "Emma"},
        {"Eve", "Zoé"},
        {"e", "é"},
        {"é", "f"},
        {"Oeuvre", "Œuvre"},
        {"Œuvre", "Opale"},
        {"<img", "=HYP"},
        {"=HYP", "1er"},
        {"1er", "a"},
        {"strasse", "straße"},
        {"zz", "\xff"},
        {"Ève", "Evelyne"},
        {"x", "x2"},
        // Signs before digits, and the rest of Unicode after the letters, by
        // code point, past U+7FFF and past U+FFFF too.
        {"@x", "0"},
        {"z", "中"},
        {"中", "가"},
        {"耀", "\uffee"},
        {"\uffee", "😀"},
        {"😀", "\xc0"}};
    for (const auto& [a, b] : avant) {
        EXPECT_TRUE(comparer::avantEnFrancais(a, b)) << a << " < " << b;
        EXPECT_FALSE(comparer::avantEnFrancais(b, a)) << b << " < " << a;
    }
    EXPECT_FALSE(comparer::avantEnFrancais("même", "même"));
}

}  // namespace
