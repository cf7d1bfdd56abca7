// Bytes in base64 and back, as the JSON keeps what is not UTF-8.
#include "comparer/texte/octets.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Base64 {
    std::string octets;
    std::string texte;
};

// RFC 4648's vectors, each padding, and bytes that are no text.
TEST(Base64, LesVecteursDeLaRfcEtRetour) {
    const Base64 cas[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0", 1), "AA=="},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xef\xbe", "++++"},
    };
    for (const Base64& c : cas) {
        EXPECT_EQ(comparer::enBase64(c.octets), c.texte) << c.texte;
        EXPECT_EQ(comparer::depuisBase64(c.texte), c.octets) << c.texte;
    }
}

TEST(Base64, ChaqueOctetALAllerEtAuRetour) {
    std::string tous;
    for (int o = 0; o < 256; ++o) tous += static_cast<char>(o);
    for (std::size_t n = 0; n <= tous.size(); n += 37)
        EXPECT_EQ(comparer::depuisBase64(comparer::enBase64(tous.substr(0, n))),
                  tous.substr(0, n))
            << n;
}

// A character that is not of base64 makes the text none.
TEST(Base64, UnCaractereEtrangerEstRefuse) {
    const std::string textes[] = {
        "Zm9v!", "Zm 9v", "Zm9v\n", std::string("Zm\0v", 4), "Zm9v\xc3\xa9", "-_"};
    for (const std::string& texte : textes)
        EXPECT_FALSE(comparer::depuisBase64(texte)) << texte;
}

}  // namespace
