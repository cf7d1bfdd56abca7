/*
 * Checks the step calculator through whole dialogues, then through its operator test, its
 * arithmetic and its number formatter. The formatter is held to printf's "%f": formate and
 * commePrintf turn the same float into strings, which must be equal. Chosen edge values come
 * first, then two million drawn ones.
 */
#include "stepcalc/stepcalc.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "dialogue.hpp"
#include "stepcalc/exemples.hpp"

namespace {

class Stepcalc : public testing::TestWithParam<Cas> {};

TEST_P(Stepcalc, EcritExactementLaSortieAttendue) {
    verifierDialogue(stepcalc::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Stepcalc, testing::ValuesIn(stepcalc::exemples()),
                         nomDuCas);

TEST(Stepcalc, InfiniEtNaNSEcriventCommePrintf) {
    // 9^41 passes the float range; then inf * 0 is not a number.
    std::string entree = "9";
    for (int i = 0; i < 45; ++i) entree += "*9";
    // The first zero turns inf into a NaN. On x86 the NaN made by inf * 0 has its sign bit set,
    // hence "-nan" in the expected line.
    entree += "*0*0=";
    std::istringstream in(entree);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(stepcalc::run(in, out, err), 0);
    EXPECT_NE(out.str().find("f2: 9.000000 = inf\n"), std::string::npos);
    EXPECT_NE(out.str().find("f1:inf signe: * f2: 0.000000 = -nan\n"), std::string::npos);
}

TEST(Stepcalc, OperateursEtAutresSignes) {
    for (char c : {'+', '-', '*'}) EXPECT_EQ(stepcalc::estOperateur(c), 1) << c;
    for (char c : {'/', '=', '1', ' '}) EXPECT_EQ(stepcalc::estOperateur(c), 0) << c;
    // A sign that estOperateur rejects makes faireCalc return -1, whatever the operands.
    EXPECT_EQ(stepcalc::faireCalc(2.0f, '/', 3.0f), -1.0f);
    EXPECT_EQ(stepcalc::faireCalc(2.0f, '\0', 3.0f), -1.0f);
}

std::string commePrintf(float x) {
    // The longest finite float takes 47 characters: a sign, 39 digits, the point and six decimals.
    char tampon[128];
    const int n = std::snprintf(tampon, sizeof tampon, "%f", static_cast<double>(x));
    return {tampon, static_cast<std::size_t>(n)};
}

std::string formate(float x) {
    char tampon[stepcalc::TAILLE_REEL];
    return {tampon, stepcalc::formaterReel(x, tampon)};
}

TEST(StepcalcFormaterReel, CommePrintfSurLesValeursParticulieres) {
    using limites = std::numeric_limits<float>;
    const float nan = limites::quiet_NaN();
    // Zeros, NaNs and tiny values come with both signs, because the sign is written even when the
    // digits are all zero.
    for (const float x :
         {0.0f, -0.0f, limites::infinity(), -limites::infinity(), nan,
          std::copysign(nan, -1.0f), limites::max(), -limites::max(), limites::min(),
          limites::denorm_min(), -limites::denorm_min(),
          // Near the sixth decimal, where the rounding happens.
          0.0000005f, 0.0000015f, 0.0000025f, -0.0000005f, 0.9999995f, 1.0000005f,
          999999.9375f, 0.1f, 1.0f / 3.0f, 16777216.0f, 43046720.0f, -1.0f}) {
        EXPECT_EQ(formate(x), commePrintf(x));
    }
    // These literals fix the text itself, where the loop above only requires agreement with the C
    // library.
    EXPECT_EQ(formate(-0.0f), "-0.000000");
    EXPECT_EQ(formate(std::copysign(nan, -1.0f)), "-nan");
}

TEST(StepcalcFormaterReel, CommePrintfSurDesMillionsDeFlottantsAuHasard) {
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 hasard(20261222);
    std::uniform_real_distribution<float> moderes(-1.0e6f, 1.0e6f);
    int differences = 0;
    // Five differences end the loop, which keeps a broken formatter from flooding the report.
    for (int i = 0; i < 2000000 && differences < 5; ++i) {
        // Any bit pattern (every magnitude, inf and nan), then values whose
        // sixth decimal matters.
        const float x = i % 2 == 0
                            ? std::bit_cast<float>(static_cast<std::uint32_t>(hasard()))
                            : moderes(hasard);
        if (formate(x) != commePrintf(x)) {
            ++differences;
            ADD_FAILURE() << commePrintf(x) << " written " << formate(x);
        }
    }
}

}  // namespace
