/*
 * Checks the run-length expander at two levels. Whole dialogues go through runexpand::run, first
 * from the example table, then with huge single words built in memory. Direct calls to insererCar,
 * setChaine and traiterChain pin the handling of strings that already hold text.
 */
#include "runexpand/runexpand.hpp"

#include <sstream>

#include "dialogue.hpp"
#include "runexpand/exemples.hpp"

namespace {

using namespace std::string_literals;

std::string deuxFois(const std::string& expansion) {
    return expansion + "---->" + expansion;
}

class Runexpand : public testing::TestWithParam<Cas> {};

TEST_P(Runexpand, EcritExactementLaSortieAttendue) {
    verifierDialogue(runexpand::run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Runexpand, testing::ValuesIn(runexpand::exemples()),
                         nomDuCas);

TEST(RunexpandInsererCar, StockeNFoisEtAvanceLaPosition) {
    std::string resultat = "xyz";
    std::size_t p = 1;
    // Copies overwrite from position 1 and the string grows as needed: 'x' stays, "yz" gives way
    // to "aaaa", and the position moves from 1 to 1 + 4 = 5.
    runexpand::insererCar(resultat, 'a', &p, '4');
    EXPECT_EQ(resultat, "xaaaa");
    EXPECT_EQ(p, 5u);
    runexpand::insererCar(resultat, 'b', &p, '0');
    EXPECT_EQ(resultat, "xaaaa");
    EXPECT_EQ(p, 5u);
}

// A count character below '1' stands for no copy at all: nothing is stored
// and the position stays.
TEST(RunexpandInsererCar, UnCompteSousUnNeStockeRien) {
    for (const char compte : {'/', ' ', '\0', '\x80'}) {
        std::string resultat = "xyz";
        std::size_t p = 1;
        runexpand::insererCar(resultat, 'a', &p, compte);
        EXPECT_EQ(resultat, "xyz") << static_cast<int>(compte);
        EXPECT_EQ(p, 1u) << static_cast<int>(compte);
    }
}

TEST(RunexpandTaille, UnMotDUnMillionDeCaracteres) {
    std::string mot;
    for (int i = 0; i < 500000; ++i) mot += "1x";
    std::istringstream in(mot);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runexpand::run(in, out, err), 1);
    EXPECT_EQ(out.str(), deuxFois(std::string(1000000, 'x')));
}

TEST(RunexpandTaille, UneExpansionDeDixMillionsDeCaracteres) {
    std::string mot;
    // A digit n before a character yields n + 1 copies, so each pair gives ten: 1000000 pairs make
    // 10000000 characters.
    for (int i = 0; i < 1000000; ++i) mot += i % 2 == 0 ? "9x" : "9y";
    std::istringstream in(mot);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runexpand::run(in, out, err), 1);
    const std::string sortie = out.str();
    // Fatal on a mismatch, since substr below throws when its start lies past the end.
    ASSERT_EQ(sortie.size(), 2 * 10000000u + 5u);
    EXPECT_EQ(sortie.substr(10000000, 5), "---->");
    EXPECT_EQ(sortie.substr(0, 10000000), sortie.substr(10000005));
    for (std::size_t i = 0; i < 10000000; ++i) {
        // Blocks of ten alternate: i = 9 gives block 0, 'x'; i = 10 gives block 1, 'y'.
        if (sortie[i] != ((i / 10) % 2 == 0 ? 'x' : 'y')) {
            ADD_FAILURE() << "wrong character at " << i;
            break;
        }
    }
    EXPECT_EQ(err.str(), "");
}

TEST(RunexpandSetChaine, RemplaceLeMotPrecedent) {
    std::istringstream in("ab");
    std::string mot = "ancien mot";
    EXPECT_TRUE(runexpand::setChaine(mot, in));
    EXPECT_EQ(mot, "ab");
}

TEST(RunexpandTraiterChain, LeResultatSArreteALExpansion) {
    std::string resultat = "un texte plus long que l'expansion";
    std::ostringstream out;
    // "2a" expands to three characters, so the longer old text must be cut, not just overwritten.
    runexpand::traiterChain("2a", resultat, out);
    EXPECT_EQ(resultat, "aaa");
}

}  // namespace
