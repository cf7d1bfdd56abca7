/*
 * Shrinks inputs with comparer::reduire against predicates that stand for a fault, and checks what
 * is left: a single byte, two small numbers, or the whole input when the time is up.
 */
#include "comparer/reduction.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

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
    // Any short pair will do, such as "1001 0" with six bytes; the start had thirteen.
    EXPECT_LE(reduite.size(), 9u) << reduite;
}

TEST(ComparerReduction, SArreteALEcheance) {
    const auto toujours = [](const std::string&) { return true; };
    const std::string longue(10000, 'a');
    // The deadline has passed by the first check, so nothing is cut although the predicate accepts
    // every input.
    EXPECT_EQ(comparer::reduire(longue, toujours, std::chrono::steady_clock::now()),
              longue);
}

}  // namespace
