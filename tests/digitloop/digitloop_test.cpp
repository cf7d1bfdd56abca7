/*
 * Checks the digit step and the loop that repeats it, first through whole dialogues from the
 * example table, then through direct calls. The expected steps are a number's three parts
 * recomposed in descending order minus the same parts in ascending order; the sort, recompose and
 * split helpers are also tested apart. The last test breaks off the input in mid-number.
 */
#include "digitloop/digitloop.hpp"

#include <climits>
#include <tuple>
#include <vector>

#include "common/lancement.hpp"
#include "dialogue.hpp"
#include "digitloop/exemples.hpp"
#include "flux_defaillants.hpp"

namespace {

class Digitloop : public testing::TestWithParam<Cas> {};

TEST_P(Digitloop, EcritExactementLaSortieAttendue) {
    verifierDialogue(digitloop::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Digitloop, testing::ValuesIn(digitloop::exemples()),
                         nomDuCas);

TEST(DigitloopCalcNbr, LesPasDonnes) {
    // A step is 99 times the gap between largest and smallest part: 352 gives 532 - 235 = 297, and
    // 12 counts as 0, 1, 2, so 210 - 12 = 198.
    EXPECT_EQ(digitloop::calcNbr(352), 297);
    EXPECT_EQ(digitloop::calcNbr(12), 198);
    EXPECT_EQ(digitloop::calcNbr(1000), 990);
    // The top part may exceed 9: 1234 splits into 12, 3, 4, so 99 * (12 - 3) = 891.
    EXPECT_EQ(digitloop::calcNbr(1234), 891);
    EXPECT_EQ(digitloop::calcNbr(-352), 297);
    EXPECT_EQ(digitloop::calcNbr(-111), 0);
}

TEST(DigitloopCalcNbr, LesExtremesFontLeMemePremierPas) {
    // 21474836, 4, 7: 99 * (21474836 - 4).
    EXPECT_EQ(digitloop::calcNbr(INT_MAX), 99 * (21474836 - 4));
    // INT_MIN has no positive int counterpart; its parts -21474836, -4, -8 still span 21474832,
    // and the middle one cancels out.
    EXPECT_EQ(digitloop::calcNbr(INT_MIN), digitloop::calcNbr(INT_MAX));
}

TEST(DigitloopConvergence, DeUnEnSeptPas) {
    int x = 1;
    // 1 goes to 100 - 1 = 99; the sixth step reaches 495 and the seventh shows that it stays
    // there.
    for (int attendu : {99, 891, 792, 693, 594, 495, 495}) {
        x = digitloop::calcNbr(x);
        EXPECT_EQ(x, attendu);
    }
}

TEST(DigitloopConvergence, SurTousLesNombresDeTroisChiffres) {
    for (int n = 0; n <= 999; ++n) {
        const bool pointFixe = digitloop::calcNbr(n) == n;
        EXPECT_EQ(pointFixe, n == 0 || n == 495) << n;
        // Multiples of 111 up to 999 have three equal digits, 0 being 000, so their first step is
        // 0.
        const bool chiffresEgaux = n % 111 == 0;
        EXPECT_EQ(digitloop::convergence(n), chiffresEgaux ? 0 : 495) << n;
    }
}

TEST(DigitloopTris, ParMaxMinSeulement) {
    int p = 3;
    int q = 9;
    int r = 5;
    digitloop::ordonne3(&p, &q, &r);
    EXPECT_EQ((std::vector<int>{p, q, r}), (std::vector<int>{9, 5, 3}));
    digitloop::ordonne3croissant(&p, &q, &r);
    EXPECT_EQ((std::vector<int>{p, q, r}), (std::vector<int>{3, 5, 9}));
}

// Every order of three values is sorted, each needing its own of the three
// compare-and-swaps.
TEST(DigitloopTris, LesSixOrdres) {
    for (const auto& [a, b, c] :
         {std::tuple{3, 5, 9}, std::tuple{3, 9, 5}, std::tuple{5, 3, 9},
          std::tuple{5, 9, 3}, std::tuple{9, 3, 5}, std::tuple{9, 5, 3}}) {
        int p = a;
        int q = b;
        int r = c;
        digitloop::ordonne3croissant(&p, &q, &r);
        EXPECT_EQ((std::vector<int>{p, q, r}), (std::vector<int>{3, 5, 9}))
            << a << b << c;
        digitloop::ordonne3(&p, &q, &r);
        EXPECT_EQ((std::vector<int>{p, q, r}), (std::vector<int>{9, 5, 3}))
            << a << b << c;
        // The calls above left the values sorted, so the starting order is put back for the
        // descending sort.
        p = a;
        q = b;
        r = c;
        digitloop::ordonne3(&p, &q, &r);
        EXPECT_EQ((std::vector<int>{p, q, r}), (std::vector<int>{9, 5, 3}))
            << a << b << c;
    }
}

TEST(DigitloopRecomp3, TroisChiffresDifferents) {
    EXPECT_EQ(digitloop::recomp3(1, 2, 3), 123);
}

TEST(DigitloopDecomp3, PartiesTronqueesVersZero) {
    int c = 0;
    int d = 0;
    int u = 0;
    digitloop::decomp3(-352, &c, &d, &u);
    EXPECT_EQ((std::vector<int>{c, d, u}), (std::vector<int>{-3, -5, -2}));
    digitloop::decomp3(1234, &c, &d, &u);
    EXPECT_EQ((std::vector<int>{c, d, u}), (std::vector<int>{12, 3, 4}));
}

// "123" whose read fails after "12": no result from a number cut short.
TEST(DigitloopEchecs, UneErreurDeLectureNEstPasLaFinDuNombre) {
    // Both digits are delivered before underflow throws, so the number is already begun.
    EntreeDefaillante source("12");
    std::istream in(&source);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(commun::executer(digitloop::NOM, digitloop::run, in, out, err), 3);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "digitloop: erreur de lecture : Input/output error\n");
}

}  // namespace
