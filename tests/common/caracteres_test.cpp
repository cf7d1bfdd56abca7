#include "common/caracteres.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>

namespace {

// In the "C" locale the C library's classes are the ASCII ranges too.
TEST(Caracteres, CommeLaBibliothequeCSurLes256Octets) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    for (int octet = 0; octet < 256; ++octet) {
        const char c = static_cast<char>(octet);
        EXPECT_EQ(chiffre(c), std::isdigit(octet) ? 1 : 0) << octet;
        EXPECT_EQ(minuscule(c), std::islower(octet) ? 1 : 0) << octet;
        EXPECT_EQ(majuscule(c), std::isupper(octet) ? 1 : 0) << octet;
    }
}

}  // namespace
