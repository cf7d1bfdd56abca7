// A run whose confinement fails between fork and exec (here: the control
// group that it must join cannot be written) is the system's failure, said
// as an errno: nothing of it reaches the run's stdout, where it would be
// graded as the candidate's output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "lanceur/lanceur.hpp"

namespace {

TEST(Lancement, UnConfinementQuiEchoueNEstPasLaSortieDuCandidat) {
    const int lecture = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lecture, 0);
    lanceur::Demande d;
    d.commande = {"/bin/echo", "parti"};
    d.confine = true;
    // A group's cgroup.procs that cannot be written: this one is read-only.
    d.groupes = {lecture};
    const lanceur::Resultat r = lanceur::executer(d);
    close(lecture);
    EXPECT_EQ(r.erreurSysteme, EBADF);
    EXPECT_EQ(r.erreurLancement, 0);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreur, "");
}

// A stranger's run is laid out at the same addresses every time, so that a
// crash that depends on where its stack lands repeats; another run keeps
// the randomization that it was given.
TEST(Lancement, UnConfineAToujoursLesMemesAdresses) {
    if (!lanceur::adressesFixesPossibles())
        GTEST_SKIP() << "cette machine refuse personality(ADDR_NO_RANDOMIZE)";
    lanceur::Demande d;
    d.commande = {"/bin/grep", "-e", "stack", "-e", "heap", "/proc/self/maps"};
    d.confine = true;
    const lanceur::Resultat a = lanceur::executer(d);
    const lanceur::Resultat b = lanceur::executer(d);
    ASSERT_EQ(a.statut, 0) << a.erreur;
    EXPECT_NE(a.sortie.find("[stack]"), std::string::npos) << a.sortie;
    EXPECT_EQ(a.sortie, b.sortie);
    d.commande = {"/bin/cat", "/proc/self/personality"};
    EXPECT_EQ(lanceur::executer(d).sortie, "00040000\n");
    d.confine = false;
    EXPECT_EQ(lanceur::executer(d).sortie, "00000000\n");
}

}  // namespace
