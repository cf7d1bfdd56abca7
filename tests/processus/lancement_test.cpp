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

}  // namespace
