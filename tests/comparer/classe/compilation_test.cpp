// The compilations of a class: a machine that fails them (no scratch folder,
// no compiler, a full disk, a memory limit too low) is no learner's fault.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

// No scratch folder for the compilers is the system failing the run, with
// its reason.
TEST(ClasseLien, SansDossierDeCompilation) {
    const std::string classe = ICI + "/sans-brouillon";
    fs::create_directories(classe + "/c");
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    // getenv hands back a pointer into the environment, which setenv may invalidate, so the value
    // is copied before TMPDIR changes; the pointer is then used only to tell unset from set.
    const char* avant = std::getenv("TMPDIR");
    const std::string tmp = avant != nullptr ? avant : "";
    // The test creates no folder of this name, so the value is a well-formed path that leads
    // nowhere, hence the "No such file or directory" expected below.
    setenv("TMPDIR", (ICI + "/nulle-part").c_str(), 1);
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    // TMPDIR is put back before any expectation is checked, and a variable that was unset is
    // removed again, since an empty TMPDIR is not the same as none.
    if (avant != nullptr) {
        setenv("TMPDIR", tmp.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(r.erreur,
              "comparer: échec du système : dossier de compilation : No such file or "
              "directory\n");
    fs::remove_all(ICI);
}

TEST_P(ClasseSansCompilateur, LaMachineEnPanneNEstPasLaFauteDesEleves) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    // substr(2) drops the two dashes, so "--isolement" gives a folder ending in
    // "sans-compilateur-isolement" and each mode has its own class.
    const std::string classe =
        ICI + "/sans-compilateur-" + std::string(GetParam()).substr(2);
    fs::create_directories(classe + "/c");
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    // In the script "$0" is comparer and "$@" its arguments. The && keeps comparer from starting
    // when the mount fails, which would otherwise test a machine whose compiler still works.
    const lanceur::Resultat r = dansUnMontagePrive(
        "mount -t tmpfs -o ro none /usr/lib/gcc && exec \"$0\" \"$@\"",
        {programme("comparer"), "--classe", classe, GetParam(), "--essais", "0"});
    if (r.erreur.find("mount:") != std::string::npos || r.erreur.find("unshare:") == 0)
        GTEST_SKIP() << "no mount namespace can be made here: " << r.erreur;
    if (r.erreur.find("bac à sable impossible") != std::string::npos)
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    EXPECT_EQ(r.statut, 3) << r.sortie;
    EXPECT_EQ(r.sortie, "");
    // rfind from position 0 matches only at the start of the text: the beginning is fixed, while
    // the reason that follows it is left free.
    EXPECT_EQ(
        r.erreur.rfind("comparer: échec du système : le compilateur C (cc) ne compile "
                       "pas un programme correct : ",
                       0),
        0U)
        << r.erreur;
    EXPECT_TRUE(commun::estUnRapport(r.erreur, comparer::NOM)) << r.erreur;
    fs::remove_all(ICI);
}

// The name function is needed because a test name may hold no dash, so the options themselves
// cannot serve as names.
INSTANTIATE_TEST_SUITE_P(Modes, ClasseSansCompilateur,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

TEST_P(ClasseDisquePlein, LaPlaceManqueAvantDeCompiler) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    const std::string classe = ICI + "/plein-" + GetParam();
    const std::string petit = ICI + "/petit-" + GetParam();
    fs::create_directories(classe + "/c");
    fs::create_directories(petit);
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    // The small folder is passed twice: as "$1" it is mounted and filled, then shift drops it so
    // that "$@" begins with comparer, while "$0" survives the shift and becomes TMPDIR. The head
    // writes 70 x 1048576 = 73400320 bytes, which leaves 30 of the 100 MiB.
    const std::string remplir =
        "mount -t tmpfs -o size=100m none \"$1\" && "
        "head -c 73400320 /dev/zero > \"$1/plein\" && shift && "
        "TMPDIR=\"$0\" exec \"$@\"";
    const lanceur::Resultat r =
        dansUnMontagePrive(remplir, {petit, petit, programme("comparer"), "--classe",
                                     classe, "--essais", "0", GetParam()});
    if (r.erreur.find("bac à sable impossible") != std::string::npos)
        GTEST_SKIP() << r.erreur;
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(r.sortie, "");
    // The whole message must match. The six free characters are the random end of the scratch
    // folder's name, and 30 MiB left is 30 x 1024 = 30720 Kio, under the 64 Mio asked for.
    EXPECT_TRUE(std::regex_match(
        r.erreur, std::regex("comparer: échec du système : place insuffisante pour "
                             "compiler dans « " +
                             petit +
                             "/comparer-[A-Za-z0-9]{6} » : 30720 Kio libres, 64 Mio au "
                             "moins\n")))
        << r.erreur;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseDisquePlein,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

// comparer itself under an address-space limit (ulimit -v) below what a
// compilation is given: a compiler that dies there is the machine's
// failure, status 3 and one line, not "ne compile pas"; and a run's limits
// line gives the memory that the run really has.
TEST(ClasseSousUneLimiteDeMemoire, LeCompilateurBrideEstLaFauteDeLaMachine) {
#ifdef SOUS_SANITISEUR
    GTEST_SKIP() << "a sanitized comparer cannot start under 32 MiB of address space";
#endif
    // ulimit -v lowers the hard limit too, which only a privileged process can raise again; with
    // that right the expected messages would not appear.
    if (peutReleverSesLimites())
        GTEST_SKIP() << "this process may raise its limits, so a run's are never lowered";
    const std::string classe = ICI + "/bridee";
    fs::create_directories(classe + "/c");
    ecrire(classe + "/c/digitloop.c",
           "#include <stdio.h>\nint main(void) { puts(\"x\"); return 0; }\n");
    // The limit is set in a child shell and kept across exec, so it binds comparer and what it
    // starts but not this test process. ulimit counts in KiB: 32768 is 32 Mio and 49152 is 48 Mio.
    const auto sousLimite = [](const std::string& kio, std::vector<std::string> mots) {
        lanceur::Demande d;
        d.commande = {"/bin/sh", "-c", "ulimit -v " + kio + " && exec \"$0\" \"$@\"",
                      programme("comparer")};
        d.commande.insert(d.commande.end(), mots.begin(), mots.end());
        d.limites.delai = DUREE_DES_TESTS;
        return lanceur::executer(d);
    };
    const lanceur::Resultat r =
        sousLimite("32768", {"--classe", classe, "--essais", "0"});
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(
        r.erreur,
        "comparer: échec du système : le compilateur s'est arrêté sous la limite de "
        "mémoire de comparer lui-même (32 Mio, ulimit -v), plus basse que les 2048 "
        "Mio d'une compilation\n");
    // No class here, just one program under a higher limit; only the limits line is checked, not
    // the status, as /bin/false is no solution.
    const lanceur::Resultat ligne =
        sousLimite("49152", {"digitloop", "--essais", "0", "--", "/bin/false"});
    EXPECT_NE(
        ligne.sortie.find(
            ", mémoire 48 Mio par processus (la limite de comparer lui-même, ulimit -v), "
            "pile "),
        std::string::npos)
        << ligne.sortie << ligne.erreur;
    fs::remove_all(ICI);
}

}  // namespace
