/*
 * Runs the phonecode example table as dialogues, then tests the vowel function alone on every
 * 8-bit char value.
 */
#include "phonecode/phonecode.hpp"

#include <sstream>

#include "dialogue.hpp"
#include "phonecode/exemples.hpp"

namespace {

class Phonecode : public testing::TestWithParam<Cas> {};

TEST_P(Phonecode, EcritExactementLaSortieAttendue) {
    verifierDialogue(phonecode::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Phonecode, testing::ValuesIn(phonecode::exemples()),
                         nomDuCas);

TEST(PhonecodeEstVoyelle, DouzeVoyellesEtRienDAutre) {
    int voyelles = 0;
    // The counter is an int so that it can reach 128 and end the loop.
    for (int c = -128; c < 128; ++c)
        voyelles += phonecode::estVoyelle(static_cast<char>(c));
    EXPECT_EQ(voyelles, 12);
    EXPECT_EQ(phonecode::estVoyelle('y'), 1);
    EXPECT_EQ(phonecode::estVoyelle('Y'), 1);
}

}  // namespace
