// What each generator promises, drawn under a fixed seed at every size of a
// run of trials: each promise must show in the draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/tirage.hpp"
#include "comparer/moteur/evaluation.hpp"
#include "comparer/moteur/jouer.hpp"
#include "comparer/moteur/modeles.hpp"
#include "digitloop/generateur.hpp"
#include "phonecode/generateur.hpp"
#include "runexpand/generateur.hpp"
#include "square/generateur.hpp"
#include "stepcalc/generateur.hpp"
#include "tree/generateur.hpp"

namespace {

constexpr std::uint64_t GRAINE = comparer::GRAINE_PAR_DEFAUT;
// The thresholds below are fractions of this count, in integer division: TIRAGES / 4 is 500 draws
// and TIRAGES / 50 is 40.
constexpr std::uint64_t TIRAGES = 2000;

using Generateur = std::string (*)(comparer::Hasard&, std::size_t);

// The draws of a run of TIRAGES trials, sizes growing and bounded as
// comparer's are.
std::vector<std::string> tirages(Generateur generer) {
    comparer::Hasard h(GRAINE);
    std::vector<std::string> liste;
    for (std::uint64_t n = 1; n <= TIRAGES; ++n)
        liste.push_back(comparer::tirerUneEntree(
            generer, h, comparer::tailleDeLEssai(n, TIRAGES), comparer::TAILLE_MAXIMALE));
    return liste;
}

// The integers of the input as "%d" would read them in a row, as long long.
std::vector<long long> entiers(const std::string& entree) {
    std::istringstream in(entree);
    std::vector<long long> v;
    // Reading stops at the first word that is not an integer or does not fit a long long, and
    // drops the rest: "12 x 5" gives only 12. An empty input gives an empty list.
    for (long long x; in >> x;) v.push_back(x);
    return v;
}

std::size_t combien(const std::vector<std::string>& liste,
                    const std::function<bool(const std::string&)>& vrai) {
    // count_if returns a signed count; the cast lets it be compared with TIRAGES and 0u without
    // mixing signs.
    return static_cast<std::size_t>(std::count_if(liste.begin(), liste.end(), vrai));
}

// Takes the first nine values as three rows and compares the first row's sum with the other rows,
// the columns and both diagonals. 2 7 6 9 5 1 4 3 8 passes with 15 everywhere. Fewer than nine
// values fail, further ones are ignored, and equal cells are allowed.
bool estMagique(const std::vector<long long>& v) {
    if (v.size() < 9) return false;
    const long long s = v[0] + v[1] + v[2];
    return v[3] + v[4] + v[5] == s && v[6] + v[7] + v[8] == s &&
           v[0] + v[3] + v[6] == s && v[1] + v[4] + v[7] == s &&
           v[2] + v[5] + v[8] == s && v[0] + v[4] + v[8] == s && v[2] + v[4] + v[6] == s;
}

// The sizes grow to 20,000, and one trial in 25 goes past the frontiers
// where a short, an unsigned short or a block ends, up to the largest,
// never past the maximum asked for.
TEST(ComparerGenerateurs, LesTaillesCroissentEtPassentLesFrontieres) {
    EXPECT_EQ(comparer::tailleDeLEssai(1, 1000), 1u);
    EXPECT_LT(comparer::tailleDeLEssai(101, 1000), 300u);
    EXPECT_GT(comparer::tailleDeLEssai(999, 1000), 19000u);
    std::set<std::size_t> grandes;
    std::size_t plusGrande = 0;
    for (std::uint64_t n = 1; n <= 1000; ++n) {
        const std::size_t t = comparer::tailleDeLEssai(n, 1000);
        plusGrande = std::max(plusGrande, t);
        if (t > 20000) grandes.insert(t);
        EXPECT_LE(comparer::tailleDeLEssai(n, 1000, 5000), 5000u);
    }
    EXPECT_EQ(plusGrande, comparer::TAILLE_MAXIMALE);
    EXPECT_TRUE(std::any_of(grandes.begin(), grandes.end(),
                            [](std::size_t t) { return t > 32768 && t < 32776; }));
    EXPECT_TRUE(std::any_of(grandes.begin(), grandes.end(),
                            [](std::size_t t) { return t > 65536 && t < 65544; }));
    // The ordinary trials reach 20,000 bytes at the last, and never more.
    for (std::uint64_t n = 1; n <= 1001; ++n) {
        if (n % 25 != 0) {
            EXPECT_LE(comparer::tailleDeLEssai(n, 1001), 20000u) << n;
        }
    }
    EXPECT_EQ(comparer::tailleDeLEssai(1001, 1001), 20000u);
}

TEST(ComparerGenerateurs, CarresMagiquesPresqueMagiquesEtAuxBornes) {
    const auto carres = tirages(comparer::genererCarre);
    const auto magiques =
        combien(carres, [](const std::string& c) { return estMagique(entiers(c)); });
    // More than 500 and fewer than 1500 of the 2000 squares must be magic, so that neither kind
    // crowds out the other.
    EXPECT_GT(magiques, TIRAGES / 4);
    EXPECT_LT(magiques, TIRAGES * 3 / 4);
    EXPECT_GT(combien(carres,
                      [](const std::string& c) {
                          const auto v = entiers(c);
                          // The sum is taken in long long, so a square of cells that each fit an
                          // int can still be seen to go past INT_MAX. One such draw is enough.
                          return estMagique(v) && v[0] + v[1] + v[2] > INT_MAX;
                      }),
              0u);
    EXPECT_GT(combien(carres,
                      [](const std::string& c) {
                          const auto v = entiers(c);
                          return std::any_of(v.begin(), v.end(),
                                             [](long long x) { return x < 0; });
                      }),
              TIRAGES / 10);
}

TEST(ComparerGenerateurs, NombresPresDeZeroNegatifsEtAuDelaDUnInt) {
    const auto nombres = tirages(comparer::genererNombre);
    // The number as "%d" reads it, saturated where it is past long long.
    auto nombre = [](const std::string& e) {
        std::istringstream in(e);
        std::string mot;
        in >> mot;
        // strtoll gives LLONG_MAX or LLONG_MIN on overflow, so a number too long keeps its sign
        // and still counts as outside int; entiers would have dropped it. A word without digits
        // gives 0.
        return std::strtoll(mot.c_str(), nullptr, 10);
    };
    EXPECT_GT(combien(nombres,
                      [&](const std::string& e) {
                          return nombre(e) >= -12 && nombre(e) <= 12;
                      }),
              TIRAGES / 20);
    EXPECT_GT(combien(nombres, [&](const std::string& e) { return nombre(e) < 0; }),
              TIRAGES / 10);
    EXPECT_GT(combien(nombres,
                      [&](const std::string& e) {
                          return nombre(e) > INT_MAX || nombre(e) < INT_MIN;
                      }),
              TIRAGES / 50);
    // The length of the text is tested here because saturation hides it: a long long needs at most
    // 20 characters, sign included.
    EXPECT_GT(combien(nombres, [](const std::string& e) { return e.size() > 30; }), 0u);
}

TEST(ComparerGenerateurs, ArbresGrandsTriesEtRenverses) {
    const auto arbres = tirages(comparer::genererArbre);
    auto valeurs = [](const std::string& e) {
        std::vector<long long> v;
        for (long long x : entiers(e)) {
            // The first -1 ends the list and is not part of it: "5 3 -1 9" gives 5 and 3.
            if (x == -1) break;
            v.push_back(x);
        }
        return v;
    };
    EXPECT_GT(combien(arbres,
                      [&](const std::string& e) {
                          const auto v = valeurs(e);
                          // The set drops duplicates, so "7 7 -1" has one value and does not
                          // count.
                          return std::set<long long>(v.begin(), v.end()).size() >= 2;
                      }),
              TIRAGES / 2);
    // Length of the longest run in which each value is the one before plus sens, 1 for rising and
    // -1 for falling. With sens 1, 4 5 6 9 takes courante through 1, 2, 3, 1 and returns 3. A gap
    // breaks the run even if the order holds.
    auto plusLongueSuite = [&](const std::string& e, int sens) {
        const auto v = valeurs(e);
        // An empty list gives 0 and a single value 1; neither enters the loop.
        std::size_t meilleure = v.empty() ? 0 : 1;
        std::size_t courante = meilleure;
        for (std::size_t i = 1; i < v.size(); ++i) {
            courante = v[i] == v[i - 1] + sens ? courante + 1 : 1;
            meilleure = std::max(meilleure, courante);
        }
        return meilleure;
    };
    EXPECT_GT(
        combien(arbres,
                [&](const std::string& e) { return plusLongueSuite(e, 1) >= 1000; }),
        0u);
    EXPECT_GT(
        combien(arbres,
                [&](const std::string& e) { return plusLongueSuite(e, -1) >= 1000; }),
        0u);
    // The spaces on both sides keep 13, 30 or -3 from matching; a 3 that opens the input does not
    // match either.
    EXPECT_GT(
        combien(arbres,
                [](const std::string& e) { return e.find(" 3 ") != std::string::npos; }),
        TIRAGES / 4);
}

// Every byte value reaches the programs that read characters, and their
// inputs reach the largest size.
struct Lecteur {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* nom;
    Generateur generer;
};

class OctetsEtTailles : public testing::TestWithParam<Lecteur> {};

TEST_P(OctetsEtTailles, ChaqueOctetEtLaTailleMaximale) {
    const auto liste = tirages(GetParam().generer);
    std::array<bool, 256> vus{};
    std::size_t plusLongue = 0;
    for (const std::string& e : liste) {
        // Where char is signed, byte 0xff would be -1 and index far outside the array without this
        // cast.
        for (const char c : e) vus[static_cast<unsigned char>(c)] = true;
        plusLongue = std::max(plusLongue, e.size());
    }
    for (int o = 0; o < 256; ++o) EXPECT_TRUE(vus[static_cast<std::size_t>(o)]) << o;
    EXPECT_GE(plusLongue, comparer::TAILLE_MAXIMALE / 4);
}

INSTANTIATE_TEST_SUITE_P(Generateurs, OctetsEtTailles,
                         testing::Values(Lecteur{"Mot", comparer::genererMot},
                                         Lecteur{"Calcul", comparer::genererCalcul},
                                         Lecteur{"Nom", comparer::genererNom}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

// The expressions reach the edges of float arithmetic: what stepcalc's model
// writes for them holds inf, -inf, -nan and -0.
TEST(ComparerGenerateurs, CalculsJusquAuxBornesDesReels) {
    const comparer::Modele& stepcalc = *comparer::trouverModele("stepcalc");
    // All the outputs are joined, so each edge needs to appear in just one draw. The leading space
    // in " inf\n" keeps "-inf\n" from passing for it.
    std::string sorties;
    for (const std::string& e : tirages(comparer::genererCalcul))
        sorties += comparer::jouer(stepcalc, e).sortie;
    for (const char* bord : {" inf\n", "-inf\n", "-nan\n", "= -0.000000\n"})
        EXPECT_NE(sorties.find(bord), std::string::npos) << bord;
}

// Every recorded exercise's generator, read from the record, so that a new
// program's is tried from its first day: the same draws for the same seed,
// inputs that the model mostly accepts (a draw that it refuses is a trial
// lost), and more than one output.
class ChaqueGenerateur : public testing::TestWithParam<const comparer::Modele*> {};

TEST_P(ChaqueGenerateur, RejouableUtilisableEtVarie) {
    const comparer::Modele& modele = *GetParam();
    const auto liste = tirages(modele.generer);
    EXPECT_EQ(tirages(modele.generer), liste);
    std::size_t jouees = 0;
    std::size_t acceptees = 0;
    std::set<std::string> sorties;
    for (std::size_t n = 0; n < liste.size(); n += 4, ++jouees) {
        const comparer::Attendu a = comparer::jouer(modele, liste[n]);
        if (a.statut == 0 || a.statut == 1) ++acceptees;
        sorties.insert(a.sortie);
    }
    EXPECT_GE(acceptees * 4, jouees) << acceptees << " acceptées sur " << jouees;
    EXPECT_GT(sorties.size(), 1u);
}

std::vector<const comparer::Modele*> enregistres() {
    std::vector<const comparer::Modele*> v;
    for (const comparer::Modele& m : comparer::modeles()) v.push_back(&m);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Enregistres, ChaqueGenerateur, testing::ValuesIn(enregistres()),
                         [](const auto& cas) { return std::string(cas.param->nom); });

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// The shapes of how an input is written, each a test on its bytes.
bool milliersDeZeros(const std::string& e) {
    return e.find(std::string(100, '0')) != std::string::npos;
}
bool milliersDeChiffres(const std::string& e) {
    std::size_t suite = 0;
    for (const char c : e) {
        suite = estChiffre(c) && (c != '0' || suite > 0) ? suite + 1 : 0;
        if (suite >= 1000) return true;
    }
    return false;
}
bool colleApresUnNombre(const std::string& e, bool (*quoi)(char)) {
    for (std::size_t i = 1; i < e.size(); ++i)
        if (estChiffre(e[i - 1]) && quoi(e[i])) return true;
    return false;
}
bool texteColle(const std::string& e) {
    return colleApresUnNombre(
        e, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}
bool signeColle(const std::string& e) {
    return colleApresUnNombre(e, [](char c) { return c == '-' || c == '+'; });
}
// Each blank byte but the space right after a number, where a reader that
// knows only some of them stops.
bool tabulationApres(const std::string& e) {
    return colleApresUnNombre(e, [](char c) { return c == '\t'; });
}
bool tabulationVerticaleApres(const std::string& e) {
    return colleApresUnNombre(e, [](char c) { return c == '\v'; });
}
bool sautDePageApres(const std::string& e) {
    return colleApresUnNombre(e, [](char c) { return c == '\f'; });
}
bool retourChariotApres(const std::string& e) {
    return colleApresUnNombre(e, [](char c) { return c == '\r'; });
}
bool bordDInt(const std::string& e) {
    return e.find("2147483648") != std::string::npos ||
           e.find("2147483647") != std::string::npos;
}
// A number across a frontier of a line's bytes: digits on both sides of it.
bool aChevalDUneFrontiere(const std::string& e) {
    for (const std::size_t f : {1000, 1024, 4095, 4096, 8192}) {
        for (std::size_t debut = 0; debut < e.size();) {
            const std::size_t fin = std::min(e.find('\n', debut), e.size());
            if (debut + f < fin && estChiffre(e[debut + f - 1]) &&
                estChiffre(e[debut + f]))
                return true;
            debut = fin + 1;
        }
    }
    return false;
}
// treedriver's end marker in another spelling than "-1": leading zeros
// (values equal to -1 are never written, so any such word is the marker).
bool marqueurAutrementEcrit(const std::string& e) {
    for (std::size_t i = e.find("-0"); i != std::string::npos; i = e.find("-0", i + 1)) {
        std::size_t j = i + 1;
        while (j < e.size() && e[j] == '0') ++j;
        if (j < e.size() && e[j] == '1' && (j + 1 == e.size() || !estChiffre(e[j + 1])))
            return true;
    }
    return false;
}
// Which groups of sums of a square's first nine numbers all make a third
// of their total: rows, columns, diagonals; and whether the nine are 1 to
// 9, each once, or all within 1 to 9.
struct Sommes {
    bool lignes = false, colonnes = false, diagonales = false;
    bool unANeufUneFois = false, unANeuf = false;
};
Sommes sommes(const std::string& e) {
    std::vector<long long> v = entiers(e);
    Sommes s;
    if (v.size() < 9) return s;
    v.resize(9);
    long long total = 0;
    for (const long long x : v) total += x;
    const auto font = [&](std::initializer_list<std::array<std::size_t, 3>> lignes) {
        return std::all_of(lignes.begin(), lignes.end(), [&](const auto& l) {
            return 3 * (v[l[0]] + v[l[1]] + v[l[2]]) == total;
        });
    };
    s.lignes = font({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
    s.colonnes = font({{0, 3, 6}, {1, 4, 7}, {2, 5, 8}});
    s.diagonales = font({{0, 4, 8}, {2, 4, 6}});
    s.unANeuf =
        std::all_of(v.begin(), v.end(), [](long long x) { return x >= 1 && x <= 9; });
    s.unANeufUneFois = s.unANeuf && std::set<long long>(v.begin(), v.end()).size() == 9;
    return s;
}
// Near misses of a normal magic square: every condition met but one.
bool sansDiagonale(const std::string& e) {
    const Sommes s = sommes(e);
    return s.unANeufUneFois && s.lignes && s.colonnes && !s.diagonales;
}
bool sansColonne(const std::string& e) {
    const Sommes s = sommes(e);
    return s.unANeufUneFois && s.lignes && !s.colonnes && s.diagonales;
}
bool sansLigne(const std::string& e) {
    const Sommes s = sommes(e);
    return s.unANeufUneFois && !s.lignes && s.colonnes && s.diagonales;
}
bool magiqueAvecRepetition(const std::string& e) {
    const Sommes s = sommes(e);
    return s.unANeuf && !s.unANeufUneFois && s.lignes && s.colonnes && s.diagonales;
}
// The same near miss of squarecheck's verdict with values past 1 to 9.
bool sansDiagonaleAuDelaDeNeuf(const std::string& e) {
    const Sommes s = sommes(e);
    return !s.unANeuf && s.lignes && s.colonnes && !s.diagonales;
}
bool plusDe32767(const std::string& e) { return e.size() > 32767; }
bool plusDe65536(const std::string& e) { return e.size() > 65536; }

// Each exercise's generator draws each shape of how a reader may be
// wrong at the rate it states, or more: the same number and separator
// pieces for every exercise that reads integers, sizes past 2^15 and 2^16
// for every one.
struct Forme {
    const char* exercice;
    const char* nom;
    bool (*vraie)(const std::string&);
    std::size_t surDeuxMille;  // at least this many of TIRAGES draws
};

void PrintTo(const Forme& f, std::ostream* os) { *os << f.exercice << "/" << f.nom; }

class ChaqueForme : public testing::TestWithParam<Forme> {};

TEST_P(ChaqueForme, EstTireeAuTauxDit) {
    const Forme& f = GetParam();
    const comparer::Modele* m = comparer::trouverModele(f.exercice);
    ASSERT_NE(m, nullptr);
    EXPECT_GE(combien(tirages(m->generer), f.vraie), f.surDeuxMille);
}

std::vector<Forme> formes() {
    std::vector<Forme> v;
    for (const char* entiers : {"squarecheck", "normcheck", "digitloop", "treedriver"}) {
        v.push_back({entiers, "MilliersDeZeros", milliersDeZeros, 30});
        v.push_back({entiers, "MilliersDeChiffres", milliersDeChiffres, 3});
        v.push_back({entiers, "TexteColle", texteColle, 150});
        v.push_back({entiers, "SigneColle", signeColle, 90});
        v.push_back({entiers, "BordDInt", bordDInt, 25});
        v.push_back({entiers, "ACheval", aChevalDUneFrontiere, 80});
    }
    for (const char* entre : {"squarecheck", "normcheck", "treedriver"}) {
        v.push_back({entre, "TabulationApresUnNombre", tabulationApres, 400});
        v.push_back(
            {entre, "TabulationVerticaleApresUnNombre", tabulationVerticaleApres, 400});
        v.push_back({entre, "SautDePageApresUnNombre", sautDePageApres, 400});
        v.push_back({entre, "RetourChariotApresUnNombre", retourChariotApres, 400});
    }
    // Near misses: one draw in 48 of each is drawn as it is (in 96 moved
    // past 1 to 9), and at least a third of that shows in its numbers.
    for (const char* carre : {"squarecheck", "normcheck"}) {
        v.push_back({carre, "LignesEtColonnesSansDiagonale", sansDiagonale, 15});
        v.push_back({carre, "LignesEtDiagonalesSansColonne", sansColonne, 15});
        v.push_back({carre, "ColonnesEtDiagonalesSansLigne", sansLigne, 15});
        v.push_back({carre, "MagiqueDeUnANeufAvecRepetition", magiqueAvecRepetition, 15});
    }
    v.push_back(
        {"squarecheck", "SansDiagonaleAuDelaDeNeuf", sansDiagonaleAuDelaDeNeuf, 8});
    // One draw in five ends on a marker with leading zeros, or more.
    v.push_back({"treedriver", "MarqueurAutrementEcrit", marqueurAutrementEcrit, 300});
    for (const char* grands : {"treedriver", "runexpand", "phonecode", "stepcalc"})
        v.push_back({grands, "PlusDe32767Octets", plusDe32767, 6});
    for (const char* grands : {"treedriver", "runexpand", "phonecode"})
        v.push_back({grands, "PlusDe65536Octets", plusDe65536, 6});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Generateurs, ChaqueForme, testing::ValuesIn(formes()),
                         [](const auto& cas) {
                             return std::string(cas.param.exercice) + "_" + cas.param.nom;
                         });

// A draw longer than the largest trial is drawn again; one that stays
// longer is cut there.
std::size_t tiragesFaits = 0;
std::string troisTropLongs(comparer::Hasard&, std::size_t t) {
    return std::string(++tiragesFaits <= 3 ? t + 1 : t, 'x');
}
std::string toujoursTropLong(comparer::Hasard&, std::size_t t) {
    return std::string(t + 5, 'x');
}

TEST(ComparerGenerateurs, AucunTirageAuDelaDeLaTailleMax) {
    comparer::Hasard h(GRAINE);
    EXPECT_EQ(comparer::tirerUneEntree(troisTropLongs, h, 100, 100),
              std::string(100, 'x'));
    EXPECT_EQ(tiragesFaits, 4u);
    EXPECT_EQ(comparer::tirerUneEntree(toujoursTropLong, h, 100, 100),
              std::string(100, 'x'));
}

// The sizes of each exercise's trials, as a run of TIRAGES draws them: how
// many go past each frontier of 4096, 32768 and 65536 bytes, and the
// largest, never past the largest trial (--taille-max). One trial in 25 is
// past a frontier, in turn 4096, 32768, 65536 and the largest: of 2,000,
// 60 from 32768 up and 40 from 65536 up, less the few at the frontier
// itself. Each row is what its generator makes of them, measured: all of
// them but for phonecode, which fills half its names.
struct Tailles {
    const char* exercice;
    std::size_t plusDe4096, plusDe32768, plusDe65536;
};

void PrintTo(const Tailles& t, std::ostream* os) { *os << t.exercice; }

class TaillesDesEssais : public testing::TestWithParam<Tailles> {};

TEST_P(TaillesDesEssais, CommeDites) {
    const Tailles& attendues = GetParam();
    const comparer::Modele* m = comparer::trouverModele(attendues.exercice);
    ASSERT_NE(m, nullptr);
    const auto liste = tirages(m->generer);
    std::size_t plusGrande = 0;
    for (const std::string& e : liste) plusGrande = std::max(plusGrande, e.size());
    const auto plusDe = [&](std::size_t n) {
        return combien(liste, [&](const std::string& e) { return e.size() > n; });
    };
    EXPECT_LE(plusGrande, comparer::TAILLE_MAXIMALE);
    EXPECT_GE(plusDe(4096), attendues.plusDe4096);
    EXPECT_GE(plusDe(32768), attendues.plusDe32768);
    EXPECT_GE(plusDe(65536), attendues.plusDe65536);
}

INSTANTIATE_TEST_SUITE_P(Generateurs, TaillesDesEssais,
                         testing::Values(Tailles{"squarecheck", 550, 55, 35},
                                         Tailles{"normcheck", 550, 55, 35},
                                         Tailles{"runexpand", 550, 55, 35},
                                         Tailles{"stepcalc", 550, 55, 35},
                                         Tailles{"digitloop", 450, 55, 35},
                                         Tailles{"phonecode", 250, 25, 15},
                                         Tailles{"treedriver", 700, 55, 35}),
                         [](const auto& cas) { return std::string(cas.param.exercice); });

// The nine numbers of an input as "%d" reads them.
std::vector<long long> lesNeuf(const std::string& e) {
    std::vector<long long> v = entiers(e);
    if (v.size() > 9) v.resize(9);
    return v;
}

// Each of the eight squares of 1 to 9 that are magic is drawn, the
// mirrored ones too: a candidate wrong on one of them is found.
TEST(ComparerGenerateurs, ChaqueCarreDeUnANeufMagique) {
    const std::set<std::vector<long long>> huit = {
        {2, 7, 6, 9, 5, 1, 4, 3, 8}, {6, 7, 2, 1, 5, 9, 8, 3, 4},
        {4, 9, 2, 3, 5, 7, 8, 1, 6}, {2, 9, 4, 7, 5, 3, 6, 1, 8},
        {8, 3, 4, 1, 5, 9, 6, 7, 2}, {4, 3, 8, 9, 5, 1, 2, 7, 6},
        {6, 1, 8, 7, 5, 3, 2, 9, 4}, {8, 1, 6, 3, 5, 7, 4, 9, 2}};
    std::map<std::vector<long long>, std::size_t> vus;
    for (const std::string& e : tirages(comparer::genererCarre)) ++vus[lesNeuf(e)];
    for (const auto& carre : huit)
        EXPECT_GE(vus[carre], 10u) << ::testing::PrintToString(carre);
}

// Each operator of stepcalc is drawn between two digits, subtraction too.
TEST(ComparerGenerateurs, ChaqueOperateurDuCalcul) {
    const auto calculs = tirages(comparer::genererCalcul);
    for (const char op : {'+', '-', '*'}) {
        EXPECT_GT(combien(calculs,
                          [&](const std::string& e) {
                              for (std::size_t i = 1; i + 1 < e.size(); ++i)
                                  if (e[i] == op && estChiffre(e[i - 1]) &&
                                      estChiffre(e[i + 1]))
                                      return true;
                              return false;
                          }),
                  TIRAGES / 4)
            << op;
    }
}

}  // namespace
