/*
 * Plays the example dialogues through treedriver::run, then checks how a run under
 * commun::executer ends when its output fails. That case counts on the tree being printed after
 * each insertion, so the output fills up long before the input is used up.
 */
#include "tree/treedriver.hpp"

#include <sstream>

#include "common/lancement.hpp"
#include "dialogue.hpp"
#include "flux_defaillants.hpp"
#include "tree/treedriver_exemples.hpp"

namespace {

class Treedriver : public testing::TestWithParam<Cas> {};

TEST_P(Treedriver, EcritExactementLaSortieAttendue) {
    verifierDialogue(treedriver::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Treedriver, testing::ValuesIn(treedriver::exemples()),
                         nomDuCas);

TEST(TreedriverEchecs, SArreteALaPremiereEcritureRatee) {
    std::string valeurs;
    for (int i = 1; i <= 10000; ++i) valeurs += std::to_string(i) + ' ';
    // The closing -1 ends the series, but a run that stops in time never reads it.
    std::istringstream in(valeurs + "-1");
    SortieDefaillante puits(1000);
    std::ostream out(&puits);
    std::ostringstream err;
    EXPECT_EQ(commun::executer(treedriver::NOM, treedriver::run, in, out, err), 3);
    EXPECT_EQ(err.str(), "treedriver: erreur d'écriture : No space left on device\n");
    // 1000 bytes of trees hold fewer than 100 insertions: the rest is unread.
    EXPECT_GT(in.rdbuf()->in_avail(), static_cast<std::streamsize>(valeurs.size() - 500));
}

}  // namespace
