// The one path that every program runs through: what it makes of each
// failure of the system, whatever the dialogue.
#include "common/lancement.hpp"

#include <gtest/gtest.h>

#include <cerrno>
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

struct Fermeture {
    const char* nom;
    int resultat;  // of close
    int erreur;    // errno after it
    int statutAvant;
    int statut;
    std::string ligne;
};

class StatutApresFermeture : public testing::TestWithParam<Fermeture> {};

// Closing stdout is the last write: its failure is the run's, unless stdout
// was never open, or the run has already failed.
TEST_P(StatutApresFermeture, UnEchecDeLaFermetureEstDit) {
    const Fermeture& f = GetParam();
    std::ostringstream err;
    EXPECT_EQ(commun::detail::statutApresFermeture(f.resultat, f.erreur, f.statutAvant,
                                                   err, "essai"),
              f.statut);
    EXPECT_EQ(err.str(), f.ligne);
}

INSTANTIATE_TEST_SUITE_P(
    Fermetures, StatutApresFermeture,
    testing::Values(Fermeture{"Reussie", 0, 0, 1, 1, ""},
                    Fermeture{"ReussieMalgreUnErrnoAncien", 0, EIO, 0, 0, ""},
                    Fermeture{"ErreurDEntreeSortie", -1, EIO, 0, 3,
                              "essai: erreur d'écriture : Input/output error\n"},
                    Fermeture{"DisquePlein", -1, ENOSPC, 1, 3,
                              "essai: erreur d'écriture : No space left on device\n"},
                    Fermeture{"JamaisOuverte", -1, EBADF, 0, 0, ""},
                    Fermeture{"Interrompue", -1, EINTR, 1, 1, ""},
                    Fermeture{"ApresUnEchecDejaDit", -1, EIO, 3, 3, ""}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// During a run, the first allocation that fails gives back the reserve, so
// that its std::bad_alloc can be made; after the run nothing stays of it.
TEST(LancementMemoire, LaReserveEstRendueALaPremiereAllocationRatee) {
    {
        const commun::detail::ReserveMemoire reserve;
        ASSERT_TRUE(reserve.faite());
        const std::new_handler gestionnaire = std::get_new_handler();
        ASSERT_NE(gestionnaire, nullptr);
        EXPECT_THROW(gestionnaire(), std::bad_alloc);
        EXPECT_FALSE(reserve.faite());
    }
    EXPECT_EQ(std::get_new_handler(), nullptr);
}

}  // namespace
