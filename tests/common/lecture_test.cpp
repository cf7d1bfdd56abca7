// The readers of common/lecture.hpp on their own: where LectureParBlocs
// stops, what it gives back, and what lireEntier takes.
#include "common/lecture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "un_octet_a_la_fois.hpp"

namespace {

// What the stream still holds.
std::string nonLu(std::istream& in) {
    std::string reste;
    for (int c; (c = in.rdbuf()->sbumpc()) != commun::traits::eof();)
        reste += commun::traits::to_char_type(c);
    return reste;
}

// A reader that has already given some characters appends only the rest of
// the word, and gives back what it took beyond.
TEST(LectureParBlocs, LeMotApresDesCaracteresDejaLus) {
    std::istringstream in("abc def");
    std::string mot = "x";
    {
        commun::LectureParBlocs source(*in.rdbuf());
        EXPECT_EQ(source.suivant(), 'a');
        EXPECT_EQ(source.suivant(), 'b');
        source.ajouterJusquAuBlanc(mot);
    }
    EXPECT_EQ(mot, "xc");
    EXPECT_EQ(nonLu(in), " def");
}

// A word longer than the reader's block is read whole, across blocks.
TEST(LectureParBlocs, UnMotSurPlusieursBlocs) {
    const std::string long_(10000, 'm');
    std::istringstream in(long_ + "\nsuite");
    std::string mot;
    {
        commun::LectureParBlocs source(*in.rdbuf());
        source.ajouterJusquAuBlanc(mot);
    }
    EXPECT_EQ(mot, long_);
    EXPECT_EQ(nonLu(in), "\nsuite");
}

struct Repetitions {
    const char* nom;
    std::string entree;
    int suivant;  // the character after the run, or eof
    std::string reste;
};

class PasserLesRepetitions : public testing::TestWithParam<Repetitions> {};

// The run ends where its character does, even at a block's end, where the
// byte past the block must not be looked at.
TEST_P(PasserLesRepetitions, SArreteAuPremierAutre) {
    std::istringstream in(GetParam().entree);
    {
        commun::LectureParBlocs source(*in.rdbuf());
        source.passerLesRepetitions('a');
        EXPECT_EQ(source.suivant(), GetParam().suivant);
    }
    EXPECT_EQ(nonLu(in), GetParam().reste);
}

INSTANTIATE_TEST_SUITE_P(
    Blocs, PasserLesRepetitions,
    testing::Values(Repetitions{"Court", "aaab!", 'b', "!"},
                    Repetitions{"Aucune", "baa", 'b', "aa"},
                    Repetitions{"JusquALaFin", "aaaa", commun::traits::eof(), ""},
                    Repetitions{"UnBlocPile", std::string(4096, 'a'),
                                commun::traits::eof(), ""},
                    Repetitions{"PlusDUnBloc", std::string(5000, 'a') + "b!", 'b', "!"},
                    Repetitions{"JusquALaFinDUnBlocCourt", std::string(5000, 'a'),
                                commun::traits::eof(), ""}),
    [](const auto& cas) { return std::string(cas.param.nom); });

struct Entier {
    const char* nom;
    std::string entree;
    commun::Lecture lecture;
    int valeur;  // when read
    std::string reste;
};

class LireEntier : public testing::TestWithParam<Entier> {};

void verifierLecture(std::istream& in, const Entier& cas) {
    int valeur = 12345;
    EXPECT_EQ(commun::lireEntier(&valeur, in), cas.lecture);
    EXPECT_EQ(valeur, cas.lecture == commun::Lecture::reussie ? cas.valeur : 12345);
    EXPECT_EQ(nonLu(in), cas.reste);
}

TEST_P(LireEntier, CommePourcentD) {
    std::istringstream in(GetParam().entree);
    verifierLecture(in, GetParam());
}

TEST_P(LireEntier, UnOctetParBloc) {
    UnOctetALaFois source(GetParam().entree);
    std::istream in(&source);
    verifierLecture(in, GetParam());
}

using L = commun::Lecture;

INSTANTIATE_TEST_SUITE_P(
    Bornes, LireEntier,
    testing::Values(
        Entier{"Simple", " \t\n42 x", L::reussie, 42, " x"},
        Entier{"PlusExplicite", "+7", L::reussie, 7, ""},
        Entier{"Minimum", "-2147483648,", L::reussie, -2147483647 - 1, ","},
        Entier{"Maximum", "2147483647", L::reussie, 2147483647, ""},
        Entier{"JusteAuDela", "2147483648 x", L::horsLimites, 0, " x"},
        Entier{"JusteEnDeca", "-2147483649", L::horsLimites, 0, ""},
        Entier{"CentChiffres", std::string(100, '9') + "!", L::horsLimites, 0, "!"},
        Entier{"ZerosPuisMaximum", "000000000002147483647", L::reussie, 2147483647, ""},
        Entier{"ZerosDeTete", "-0000000000002", L::reussie, -2, ""},
        Entier{"SigneSeul", "-x", L::pasUnEntier, 0, "x"},
        Entier{"PasUnChiffre", "abc", L::pasUnEntier, 0, "abc"},
        Entier{"SigneEnFin", "  +", L::pasUnEntier, 0, ""},
        Entier{"Vide", " \n", L::finEntree, 0, ""}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// Only white space, or nothing, is an empty input; what follows the blanks
// stays for the reader.
TEST(EntreeVide, BlancsSeulementOuRien) {
    const struct {
        const char* entree;
        bool vide;
        const char* reste;
    } cas[] = {{"", true, ""}, {" \t\n\v\f\r", true, ""}, {"  x ", false, "x "}};
    for (const auto& c : cas) {
        std::istringstream in(c.entree);
        EXPECT_EQ(commun::entreeVide(in), c.vide) << c.entree;
        EXPECT_EQ(nonLu(in), c.reste) << c.entree;
    }
}

}  // namespace
