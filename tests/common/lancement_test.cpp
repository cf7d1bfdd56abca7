// The one path that every program runs through: what it makes of each
// failure of the system, whatever the dialogue.
#include "common/lancement.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "flux_defaillants.hpp"

namespace {

struct Issue {
    int statut;
    std::string erreur;
};

Issue executerSur(commun::Dialogue run, std::istream& in, std::ostream& out) {
    std::ostringstream err;
    const int statut = commun::executer("essai", run, in, out, err);
    return {statut, err.str()};
}

// Writes "debut", then reads everything, then writes "fin"; status 1.
int ecrireLireEcrire(std::istream& in, std::ostream& out, std::ostream&) {
    out << "debut";
    while (in.rdbuf()->sbumpc() != std::istream::traits_type::eof()) {
    }
    out << "fin";
    return 1;
}

TEST(LancementEchecs, UneErreurDeLectureGardeCeQuiEtaitEcrit) {
    EntreeDefaillante source("abc");
    std::istream in(&source);
    std::ostringstream out;
    const Issue r = executerSur(ecrireLireEcrire, in, out);
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(out.str(), "debut");
    EXPECT_EQ(r.erreur, "essai: erreur de lecture : Input/output error\n");
}

TEST(LancementEchecs, UneEcritureRateeSansRaisonEstDite) {
    std::istringstream in("abc");
    SortieDefaillante puits(3, true);
    std::ostream out(&puits);
    const Issue r = executerSur(ecrireLireEcrire, in, out);
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(puits.recu(), "deb");
    EXPECT_EQ(r.erreur, "essai: erreur d'écriture\n");
}

// What fails only when the last bytes are flushed at the end is a failure too.
class SortieQuiEchoueALaFin : public std::stringbuf {
  protected:
    int sync() override { throw commun::ErreurEcriture("Input/output error"); }
};

TEST(LancementEchecs, UneEcritureRateeALaFinEstDite) {
    std::istringstream in("abc");
    SortieQuiEchoueALaFin puits;
    std::ostream out(&puits);
    const Issue r = executerSur(ecrireLireEcrire, in, out);
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(r.erreur, "essai: erreur d'écriture : Input/output error\n");
}

TEST(LancementEchecs, LaMemoireEpuiseeEstDite) {
    std::istringstream in;
    std::ostringstream out;
    const Issue r = executerSur(
        [](std::istream&, std::ostream& o, std::ostream&) -> int {
            o << "avant";
            throw std::bad_alloc();
        },
        in, out);
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(out.str(), "avant");
    EXPECT_EQ(r.erreur, "essai: mémoire épuisée\n");
}

TEST(LancementEchecs, SansEchecLeStatutEstCeluiDuDialogue) {
    std::istringstream in("abc");
    std::ostringstream out;
    const Issue r = executerSur(ecrireLireEcrire, in, out);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(out.str(), "debutfin");
    EXPECT_EQ(r.erreur, "");
}

}  // namespace
