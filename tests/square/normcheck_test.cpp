#include "square/normcheck.hpp"

#include "dialogue.hpp"
#include "square/normcheck_exemples.hpp"

namespace {

// Rows, columns and the first diagonal sum to 15; the second sums to 24.

class Normcheck : public testing::TestWithParam<Cas> {};

TEST_P(Normcheck, EcritExactementLaSortieAttendue) {
    verifierDialogue(normcheck::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Normcheck, testing::ValuesIn(normcheck::exemples()),
                         nomDuCas);

}  // namespace
