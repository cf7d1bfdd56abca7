/*
 * Plays each dialogue of the example table through squarecheck::run as a separate test case, named
 * by nomDuCas.
 */
#include "square/squarecheck.hpp"

#include "dialogue.hpp"
#include "square/squarecheck_exemples.hpp"

namespace {

class Squarecheck : public testing::TestWithParam<Cas> {};

TEST_P(Squarecheck, EcritExactementLaSortieAttendue) {
    verifierDialogue(squarecheck::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Squarecheck, testing::ValuesIn(squarecheck::exemples()),
                         nomDuCas);

}  // namespace
