#include "comparer/recherche/reduction.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

auto dansUneMinute() {
    return std::chrono::steady_clock::now() + std::chrono::minutes(1);
}

TEST(ComparerReduction, TrouveLOctetSeulQuiSuffit) {
    const auto contientX = [](const std::string& s) {
        return s.find('x') != std::string::npos;
    };
    EXPECT_EQ(comparer::reduire("abc def x 123\nghi", contientX, dansUneMinute()), "x");
}

// A long run of one byte is cut in a few runs, and so is a word: an input
// of 3,000 blanks whose fault needs 2,000 of them, and a word that it does
// not need, is shrunk to its smallest within 40 runs, where chunks of every
// size would spend hundreds.
TEST(ComparerReduction, UneLongueSuiteEnPeuDExecutions) {
    int executions = 0;
    const auto loinDuDebut = [&](const std::string& s) {
        if (++executions > 40) return false;
        const std::size_t deux = s.find('2');
        return deux != std::string::npos && deux >= 2000;
    };
    const std::string reduite = comparer::reduire("mot\t" + std::string(3000, ' ') + "2",
                                                  loinDuDebut, dansUneMinute());
    EXPECT_EQ(reduite.size(), 2001u);
    EXPECT_EQ(reduite.find_first_not_of(" \t"), 2000u);
}

// Blanks of every kind between numbers are made plain spaces in a run or
// two, before any budget is spent on the numbers: a square whose fault
// needs only its nine numbers comes out with spaces between them.
TEST(ComparerReduction, LesBlancsDeviennentDesEspacesDAbord) {
    int executions = 0;
    const auto neufNombres = [&](const std::string& s) {
        if (++executions > 12) return false;
        std::istringstream in(s);
        int n = 0;
        for (long x; in >> x;) ++n;
        return n >= 9;
    };
    const std::string reduite = comparer::reduire(
        "11\v\f22\t\v33\r\n44\f55\v\t66\n\r77\f\f88\t99", neufNombres, dansUneMinute());
    EXPECT_EQ(reduite.find_first_of("\t\v\f\r\n"), std::string::npos) << reduite;
}

TEST(ComparerReduction, SimplifieLesNombres) {
    // Two numbers whose sum passes 1000 are needed: the input keeps two
    // numbers, made as small as the sum allows.
    const auto sommeAuDelaDeMille = [](const std::string& s) {
        long a = 0;
        long b = 0;
        return std::sscanf(s.c_str(), "%ld %ld", &a, &b) == 2 && a + b > 1000;
    };
    const std::string reduite =
        comparer::reduire("987654 123456", sommeAuDelaDeMille, dansUneMinute());
    long a = 0;
    long b = 0;
    ASSERT_EQ(std::sscanf(reduite.c_str(), "%ld %ld", &a, &b), 2) << reduite;
    EXPECT_GT(a + b, 1000);
    EXPECT_LE(reduite.size(), 9u) << reduite;
}

TEST(ComparerReduction, SArreteALEcheance) {
    const auto toujours = [](const std::string&) { return true; };
    const std::string longue(10000, 'a');
    EXPECT_EQ(comparer::reduire(longue, toujours, std::chrono::steady_clock::now()),
              longue);
}

// A fault that needs three equal numbers, all large, before 1 to 6: no
// single change keeps it, nor a step for all; the three changed at once do.
TEST(ComparerReduction, ToutesLesValeursEgalesEnsemble) {
    const auto troisEgauxGrands = [](const std::string& s) {
        long v[9];
        if (std::sscanf(s.c_str(), "%ld %ld %ld %ld %ld %ld %ld %ld %ld", &v[0], &v[1],
                        &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]) != 9)
            return false;
        for (int i = 3; i < 9; ++i)
            if (v[i] != i - 2) return false;
        return v[0] == v[1] && v[1] == v[2] && (v[0] > 1000 || v[0] < -1000);
    };
    const std::string reduite =
        comparer::reduire("2147483647 2147483647 2147483647 1 2 3 4 5 6",
                          troisEgauxGrands, dansUneMinute());
    EXPECT_TRUE(troisEgauxGrands(reduite)) << reduite;
    EXPECT_LE(reduite.size(), 26u) << reduite;
}

// A fault that needs a magic square (every sum equal, the values not all
// equal) with a value out of 0..1000: moved together by one step, the
// square stays magic.
TEST(ComparerReduction, TousLesNombresDUnMemePas) {
    const auto magiqueEtNegatif = [](const std::string& s) {
        long v[9];
        if (std::sscanf(s.c_str(), "%ld %ld %ld %ld %ld %ld %ld %ld %ld", &v[0], &v[1],
                        &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]) != 9)
            return false;
        const long somme = v[0] + v[1] + v[2];
        const bool magique = v[3] + v[4] + v[5] == somme && v[6] + v[7] + v[8] == somme &&
                             v[0] + v[3] + v[6] == somme && v[1] + v[4] + v[7] == somme &&
                             v[2] + v[5] + v[8] == somme && v[0] + v[4] + v[8] == somme &&
                             v[2] + v[4] + v[6] == somme;
        const long plusPetit = *std::min_element(v, v + 9);
        const long plusGrand = *std::max_element(v, v + 9);
        return magique && plusPetit != plusGrand && (plusGrand > 1000 || plusPetit < 0);
    };
    const std::string reduite = comparer::reduire(
        "2147483643 2147483636 2147483641 2147483638 2147483640 2147483642 2147483639 "
        "2147483644 2147483637",
        magiqueEtNegatif, dansUneMinute());
    EXPECT_TRUE(magiqueEtNegatif(reduite)) << reduite;
    EXPECT_LE(reduite.size(), 30u) << reduite;
}

// Then each byte is made as simple as it can: letters to a, digits to 0 or
// 1, runs of blanks to one space.
TEST(ComparerReduction, RangeChaqueOctet) {
    const auto deuxMotsEtUnChiffre = [](const std::string& s) {
        return s.size() >= 4 && std::isalpha(static_cast<unsigned char>(s[0])) &&
               std::isdigit(static_cast<unsigned char>(s[1])) &&
               std::isspace(static_cast<unsigned char>(s[2])) &&
               std::isupper(static_cast<unsigned char>(s[3]));
    };
    EXPECT_EQ(comparer::reduire("q7\t\n Z", deuxMotsEtUnChiffre, dansUneMinute()),
              "a0 A");
}

}  // namespace

namespace {

// Nine numbers, the last INT_MIN, as "%d" reads them in a row.
bool neufDontLeDernierEstIntMin(const std::string& s) {
    std::istringstream in(s);
    std::vector<long long> v;
    for (long long x; in >> x;) v.push_back(x);
    return in.eof() && v.size() == 9 && v.back() == -2147483648LL;
}

// The shrinker glues a number to the sign that follows it ("0-0" reads as
// two numbers); the input it gives keeps them apart by a blank where that
// changes nothing, and drops the signs that the fault does not need.
TEST(ComparerReduction, LesNombresRestentSepares) {
    EXPECT_EQ(comparer::reduire("12 -34 5 6 7 8 9 10 -2147483648",
                                neufDontLeDernierEstIntMin, dansUneMinute()),
              "0 0 0 0 0 0 0 0 -2147483648");
}

}  // namespace

#include "comparer/recherche/constat.hpp"

namespace {

// A model of three lines, and a candidate with two faults: its total is
// wrong on any input of x's, and its value line too on an input shorter
// than three bytes.
comparer::Attendu modeleATroisLignes(const std::string& e) {
    return {0, "debut\nvaleur: " + e + "\ntotal: " + std::to_string(e.size()) + "\n"};
}

comparer::Execution candidatADeuxFautes(const std::string& e) {
    comparer::Execution r;
    r.statut = 0;
    const bool x = e.find('x') != std::string::npos;
    r.sortie = std::string("debut\nvaleur: ") + (e.size() < 3 ? "?" : e) +
               "\ntotal: " + (x ? "0" : std::to_string(e.size())) + "\n";
    return r;
}

// The shrinker keeps to the fault it found: the kind of the model's line
// where the outputs first differ, not of its first line, so that a finding
// on the total does not become one on the value, which a shorter input
// shows.
TEST(ComparerReduction, UnCandidatADeuxFautesGardeLaSienne) {
    const std::string depart = "xxxxxxxx";
    const auto type = comparer::typeDeDifference(modeleATroisLignes(depart),
                                                 candidatADeuxFautes(depart));
    ASSERT_TRUE(type);
    comparer::Constat c;
    c.entree = depart;
    c.modele = modeleATroisLignes(depart);
    c.candidat = candidatADeuxFautes(depart);
    const auto reduit = comparer::reduireLeConstat(
        c, *type, false,
        [](const std::string& e) { return std::optional(modeleATroisLignes(e)); },
        [](const std::string& e, const comparer::Attendu&) {
            return std::optional(candidatADeuxFautes(e));
        },
        {2000, 250, dansUneMinute()});
    ASSERT_TRUE(reduit);
    EXPECT_EQ(reduit->entree.size(), 3u) << reduit->entree;
    const auto fin = comparer::typeDeDifference(reduit->modele, reduit->candidat);
    ASSERT_TRUE(fin);
    EXPECT_EQ(fin->ligne, "total");
}

// A crash keeps its signal: a candidate that dies of SIGSEGV on an input of
// five bytes or more, and of SIGABRT on a shorter one, is shown on five
// bytes, with SIGSEGV, not on one byte with another fault.
TEST(ComparerReduction, UnPlantageGardeSonSignal) {
    const auto modele = [](const std::string&) {
        return std::optional(comparer::Attendu{0, "ok\n"});
    };
    const auto candidat = [](const std::string& e, const comparer::Attendu&) {
        comparer::Execution x;
        x.signal = e.size() >= 5 ? SIGSEGV : SIGABRT;
        return std::optional(x);
    };
    comparer::Constat c;
    c.entree = "abcdefghij";
    c.modele = *modele(c.entree);
    c.candidat = *candidat(c.entree, c.modele);
    const auto reduit =
        comparer::reduireLeConstat(c, *comparer::typeDeDifference(c.modele, c.candidat),
                                   false, modele, candidat, {2000, 250, dansUneMinute()});
    ASSERT_TRUE(reduit);
    EXPECT_EQ(reduit->entree.size(), 5u) << reduit->entree;
    EXPECT_EQ(reduit->candidat.signal, SIGSEGV);
}

// A crash that comes and goes: shrinking keeps only the inputs that show it
// every time, and the smallest is run again, to say how often it shows.
TEST(ComparerReduction, UnPlantageQuiNeRevientPasChaqueFois) {
    const auto modele = [](const std::string&) {
        return std::optional(comparer::Attendu{0, "ok\n"});
    };
    struct Cas {
        std::size_t toujoursDesLa;  // from this size, a crash every time
        std::size_t taille;         // the size shrinking ends at
        int montree;                // of the 5 runs of it
    };
    for (const Cas cas : {Cas{5, 5, 5}, Cas{11, 10, 3}}) {
        int appels = 0;
        // Below that size, a crash one run in two.
        const auto candidat = [&](const std::string& e, const comparer::Attendu&) {
            comparer::Execution x;
            x.statut = 0;
            x.sortie = "ok\n";
            if (e.size() >= cas.toujoursDesLa || ++appels % 2 == 1) x.signal = SIGSEGV;
            return std::optional(x);
        };
        comparer::Constat c;
        c.entree = "abcdefghij";
        c.modele = *modele(c.entree);
        c.candidat = *candidat(c.entree, c.modele);
        const auto reduit = comparer::reduireLeConstat(
            c, *comparer::typeDeDifference(c.modele, c.candidat), false, modele, candidat,
            {2000, 250, dansUneMinute()});
        ASSERT_TRUE(reduit);
        EXPECT_EQ(reduit->entree.size(), cas.taille) << reduit->entree;
        EXPECT_EQ(reduit->rejouee, 5);
        EXPECT_EQ(reduit->montree, cas.montree);
    }
}

}  // namespace

namespace {

// A run that cannot be made while shrinking (the runner gone) ends it as a
// failure of the system, not with a finding made of what ran before.
TEST(ComparerReduction, UneExecutionImpossibleArreteLaReduction) {
    const std::string depart = "xxxxxxxx";
    comparer::Constat c;
    c.entree = depart;
    c.modele = modeleATroisLignes(depart);
    c.candidat = candidatADeuxFautes(depart);
    int executions = 0;
    const auto reduit = comparer::reduireLeConstat(
        c, *comparer::typeDeDifference(c.modele, c.candidat), false,
        [](const std::string& e) { return std::optional(modeleATroisLignes(e)); },
        [&](const std::string& e,
            const comparer::Attendu&) -> std::optional<comparer::Execution> {
            if (++executions == 3) return {};
            return candidatADeuxFautes(e);
        },
        {2000, 250, dansUneMinute()});
    EXPECT_FALSE(reduit);
    EXPECT_EQ(executions, 3);
}

}  // namespace

namespace {

// A finding to shrink: its first input, the model, and the candidate.
struct Trouvaille {
    const char* nom;
    std::string depart;
    std::function<comparer::Attendu(const std::string&)> modele;
    std::function<comparer::Execution(const std::string&)> candidat;
};

comparer::Execution planteDesCinqOctets(const std::string& e) {
    comparer::Execution x;
    x.statut = 0;
    x.sortie = "ok\n";
    if (e.size() >= 5) x.signal = SIGSEGV;
    return x;
}

// A candidate that reaches the time limit from four bytes on: each of its
// runs costs a time-out's price, and the budget ends shrinking.
comparer::Execution lentDesQuatreOctets(const std::string& e) {
    comparer::Execution x;
    x.statut = 0;
    x.sortie = "ok\n";
    x.delaiDepasse = e.size() >= 4;
    return x;
}

// Wrong on nine numbers whose last is INT_MIN.
comparer::Execution fauxSurIntMin(const std::string& e) {
    comparer::Execution x;
    x.statut = 0;
    x.sortie = neufDontLeDernierEstIntMin(e) ? "faux\n" : "ok\n";
    return x;
}

comparer::Attendu toujoursOk(const std::string&) { return {0, "ok\n"}; }

// The finding shrunk one run after the other, and with every run of a lot
// made at once (even those past the one that decides it), for each
// largeur: the same input, with as many runs counted.
void commeUnParUn(const Trouvaille& t, long executions) {
    comparer::Constat c;
    c.entree = t.depart;
    c.modele = t.modele(t.depart);
    c.candidat = t.candidat(t.depart);
    const auto type = comparer::typeDeDifference(c.modele, c.candidat);
    ASSERT_TRUE(type) << t.nom;
    const auto jouer = [&](const std::string& e) { return std::optional(t.modele(e)); };
    const comparer::Budget budget{executions, 250, dansUneMinute()};
    const auto unParUn = comparer::reduireLeConstat(
        c, *type, false, jouer,
        [&](const std::string& e, const comparer::Attendu&) {
            return std::optional(t.candidat(e));
        },
        budget);
    ASSERT_TRUE(unParUn) << t.nom;
    const comparer::LancerEnLot entier = [&](const std::vector<std::string>& entrees,
                                             const std::vector<comparer::Attendu>&,
                                             const comparer::Suffit&) {
        std::vector<comparer::Course> courses;
        courses.reserve(entrees.size());
        for (const std::string& e : entrees)
            courses.push_back({true, t.modele(e), t.candidat(e)});
        return courses;
    };
    for (const std::size_t largeur : {2, 5, 16}) {
        const auto enLots =
            comparer::reduireLeConstat(c, *type, false, entier, budget, largeur);
        ASSERT_TRUE(enLots) << t.nom;
        const std::string cas = std::string(t.nom) + ", " + std::to_string(largeur) +
                                " at once, budget " + std::to_string(executions);
        EXPECT_EQ(enLots->entree, unParUn->entree) << cas;
        EXPECT_EQ(enLots->executionsDeReduction, unParUn->executionsDeReduction) << cas;
        EXPECT_EQ(enLots->candidat.sortie, unParUn->candidat.sortie) << cas;
        EXPECT_EQ(enLots->rejouee, unParUn->rejouee) << cas;
        EXPECT_EQ(enLots->montree, unParUn->montree) << cas;
    }
}

// Runs judged at once give the finding that runs one after the other give,
// whether the budget of runs ends shrinking or not.
TEST(ComparerReduction, EnLotsCommeUnParUn) {
    const std::vector<Trouvaille> trouvailles = {
        {"deux fautes", "xxxxxxxx", modeleATroisLignes, candidatADeuxFautes},
        {"plantage", "abcdefghij klmnop", toujoursOk, planteDesCinqOctets},
        {"delai", "ab cd ef gh ij kl mn op qr st uv wx yz", toujoursOk,
         lentDesQuatreOctets},
        {"int min", "12 -34 5\t\t6 7 8 9 10 -2147483648", toujoursOk, fauxSurIntMin},
    };
    for (const long executions : {2000L, 20L, 45L, 100L, 150L})
        for (const Trouvaille& t : trouvailles) commeUnParUn(t, executions);
}

}  // namespace
