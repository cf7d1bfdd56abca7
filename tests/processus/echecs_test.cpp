// The programs as processes when the system fails under them: a full disk, an
// input that cannot be read, memory that runs out.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "limites_possibles.hpp"
#include "processus.hpp"
#include "programmes_enregistres.hpp"

namespace {

struct Echec {
    std::string nom;
    std::string programme;
    Conditions conditions;
    std::string erreur;  // the whole of stderr, after the program's name
};

void PrintTo(const Echec& e, std::ostream* os) { *os << e.nom; }

class ProgrammesEchecs : public testing::TestWithParam<Echec> {};

// The line leaves in one write: stderr is a socket on which each write is
// a message of its own.
TEST_P(ProgrammesEchecs, StatutTroisEtUneLigne) {
    const Echec& cas = GetParam();
    const Execution e = executer(programme(cas.programme), cas.conditions);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, 3);
    EXPECT_EQ(e.messagesErreur,
              std::vector<std::string>{std::string(cas.programme) + ": " + cas.erreur});
}

Conditions versDisquePlein(std::string entree) {
    Conditions c;
    c.entree = std::move(entree);
    c.fichierSortie = "/dev/full";
    c.erreurEnMessages = true;
    return c;
}

Conditions depuisUnDossier() {
    Conditions c;
    c.fichierEntree = "/";
    c.erreurEnMessages = true;
    return c;
}

// Each tree is printed after each insertion: without a stop at the first
// failed write this input takes minutes.
std::string centMilleValeurs() {
    std::string entree;
    for (int i = 1; i <= 100000; ++i) entree += std::to_string(i) + ' ';
    return entree + "-1";
}

constexpr const char* DISQUE_PLEIN = "erreur d'écriture : No space left on device\n";
constexpr const char* DOSSIER = "erreur de lecture : Is a directory\n";

// Every recorded program, on its first sample with stdout on a full disk, and
// reading a directory; then treedriver on an input that would write for
// minutes.
std::vector<Echec> echecs() {
    std::vector<Echec> liste;
    for (const ProgrammeEnregistre& p : PROGRAMMES_ENREGISTRES) {
        std::string nom = p.nom;
        nom[0] = static_cast<char>(nom[0] - 'a' + 'A');
        liste.push_back(
            {nom + "DisquePlein", p.nom, versDisquePlein(p.exemple), DISQUE_PLEIN});
        liste.push_back({nom + "LitUnDossier", p.nom, depuisUnDossier(), DOSSIER});
    }
    liste.push_back({"TreedriverDisquePleinSArreteTot", "treedriver",
                     versDisquePlein(centMilleValeurs()), DISQUE_PLEIN});
    return liste;
}

INSTANTIATE_TEST_SUITE_P(Executables, ProgrammesEchecs, testing::ValuesIn(echecs()),
                         [](const auto& cas) { return cas.param.nom; });

TEST(ProgrammesMemoire, RunexpandSansMemoireNAbandonnePas) {
    if (!limitesPossibles()) GTEST_SKIP() << "no address-space limit here";
    Conditions c;
    c.entree =
        std::string(10'000'000, 'a');  // NOLINT(bugprone-string-constructor): that large
    c.limiteMemoireKo = 20LL * 1024;
    const Execution e = executer(programme("runexpand"), c);
    EXPECT_FALSE(e.expire);
    EXPECT_EQ(e.statut, 3);
    EXPECT_EQ(e.sortie, "");
    EXPECT_EQ(e.erreur, "runexpand: mémoire épuisée\n");
}

// comparer runs through the same path: its report on a full disk is a
// failure too.
TEST(ProgrammesEchecs, ComparerDisquePlein) {
    Conditions c;
    c.arguments = {"digitloop", "--essais", "5", "--", programme("digitloop")};
    c.fichierSortie = "/dev/full";
    c.erreurEnMessages = true;
    const Execution e = executer(programme("comparer"), c);
    EXPECT_EQ(e.statut, 3);
    EXPECT_EQ(e.messagesErreur,
              std::vector<std::string>{std::string("comparer: ") + DISQUE_PLEIN});
}

// comparer's own messages leave whole too.
TEST(ProgrammesEchecs, ComparerMauvaisUsageEnUneEcriture) {
    Conditions c;
    c.arguments = {"inconnu", "--", "true"};
    c.erreurEnMessages = true;
    const Execution e = executer(programme("comparer"), c);
    EXPECT_EQ(e.statut, 2);
    ASSERT_EQ(e.messagesErreur.size(), 1u) << e.erreur;
    EXPECT_EQ(e.messagesErreur[0].rfind("comparer: ", 0), 0u) << e.erreur;
}

// Under any address-space limit a program runs normally, or reports
// exhausted memory with status 3 and its line, or cannot start at all (the
// loader or the C library's start-up refuses, before main); it never ends in
// std::terminate. The limits sweep the band where start-up and the first
// allocations fail, in both the dynamic and the static builds.
void verifierSousLimitesMemoire(const std::string& nom, const Conditions& base) {
    const Execution normal = executer(programme(nom), base);
    const std::string ligne = nom + ": mémoire épuisée\n";
    int normales = 0;
    for (long long ko = 1024; ko <= 12LL * 1024; ko += 12) {
        Conditions c = base;
        c.limiteMemoireKo = ko;
        const Execution e = executer(programme(nom), c);
        const bool normale = e.statut == normal.statut && e.sortie == normal.sortie;
        const bool memoireEpuisee =
            e.statut == 3 && e.erreur == ligne &&
            normal.sortie.compare(0, e.sortie.size(), e.sortie) == 0;
        const bool pasDemarre =
            e.sortie.empty() && (e.statut == 127 || e.signal == SIGSEGV);
        ASSERT_TRUE(normale || memoireEpuisee || pasDemarre)
            << ko << " KiB: status " << e.statut << ", signal " << e.signal << ", stderr "
            << e.erreur;
        if (normale) ++normales;
    }
    EXPECT_GT(normales, 0) << "the sweep never reached a normal run";
}

class ProgrammesSousLimiteMemoire : public testing::TestWithParam<ProgrammeEnregistre> {};

TEST_P(ProgrammesSousLimiteMemoire, NAbandonneJamais) {
    if (!limitesPossibles()) GTEST_SKIP() << "no address-space limit here";
    Conditions c;
    c.entree = GetParam().exemple;
    verifierSousLimitesMemoire(GetParam().nom, c);
}

TEST(ProgrammesSousLimiteMemoire, ComparerNAbandonneJamais) {
    if (!limitesPossibles()) GTEST_SKIP() << "no address-space limit here";
    Conditions c;
    // Its own start-up and a first model run, then a candidate that cannot
    // start: a short run that allocates where a longer one does.
    c.arguments = {"digitloop", "--", "/nonexistent/candidate"};
    verifierSousLimitesMemoire("comparer", c);
}

INSTANTIATE_TEST_SUITE_P(Executables, ProgrammesSousLimiteMemoire,
                         testing::ValuesIn(PROGRAMMES_ENREGISTRES), [](const auto& cas) {
                             std::string nom = cas.param.nom;
                             nom[0] = static_cast<char>(nom[0] - 'a' + 'A');
                             return nom;
                         });

}  // namespace
