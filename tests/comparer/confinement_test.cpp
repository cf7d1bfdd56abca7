// comparer as a process against hostile candidates, in the sandbox and
// without it: nothing of a trial outlives it, every run ends within its
// bound, and every limit holds. What is left is looked for in the whole of
// /proc, by a marker that each row gives its candidate as first argument.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mqueue.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "lanceur/groupe.hpp"
#include "lanceur/lanceur.hpp"
#include "processus.hpp"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

#ifdef SOUS_SANITISEUR
constexpr bool SANS_SANITISEUR = false;
#else
constexpr bool SANS_SANITISEUR = true;
#endif

std::string hostile(const std::string& nom) {
    return std::string(DOSSIER_HOSTILES) + "/" + nom;
}

enum class Mode { bacASable, sansIsolement };

const char* option(Mode mode) {
    return mode == Mode::bacASable ? "--isolement" : "--sans-isolement";
}

std::string nomDe(Mode mode) {
    return mode == Mode::bacASable ? "BacASable" : "SansIsolement";
}

lanceur::Resultat lancerComparer(const std::vector<std::string>& arguments,
                                 const std::string& dossier = "") {
    lanceur::Demande d;
    d.commande = {programme("comparer")};
    d.commande.insert(d.commande.end(), arguments.begin(), arguments.end());
    d.dossier = dossier;
    d.limites.delai = DUREE_DES_TESTS;
    return lanceur::executer(d);
}

// Whether bwrap can make a sandbox here; asked once.
bool bacASablePossible() {
    static const bool possible = [] {
        const lanceur::Resultat r =
            lancerComparer({"digitloop", "--isolement", "--essais", "0", "--", "true"});
        return r.erreur.find("bac à sable impossible") == std::string::npos;
    }();
    return possible;
}

// What the file holds, as far as it can be read: a process may end while
// its /proc files are read.
std::string contenu(const std::string& chemin) {
    std::string lu;
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return lu;
    char tampon[4096];
    for (ssize_t n; (n = read(fd, tampon, sizeof tampon)) > 0;)
        lu.append(tampon, static_cast<std::size_t>(n));
    close(fd);
    return lu;
}

// The processes whose command line holds the marker.
std::vector<pid_t> processusMarques(const std::string& marqueur) {
    std::vector<pid_t> trouves;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return trouves;
    while (const dirent* e = readdir(proc)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        const std::string ligne = contenu(std::string("/proc/") + e->d_name + "/cmdline");
        if (ligne.find(marqueur) != std::string::npos)
            trouves.push_back(std::atoi(e->d_name));
    }
    closedir(proc);
    return trouves;
}

// None of the row's processes is left; those that are, a failure, are
// killed, so that a failing row leaves nothing behind either.
void rienNeReste(const std::string& marqueur) {
    // A process killed a moment ago may not have ended yet.
    std::vector<pid_t> restes = processusMarques(marqueur);
    for (int n = 0; n < 100 && !restes.empty(); ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        restes = processusMarques(marqueur);
    }
    EXPECT_EQ(restes, std::vector<pid_t>{});
    for (const pid_t p : restes) kill(p, SIGKILL);
}

std::string marqueurDe(const std::string& ligne) {
    return "marqueur-" + ligne + "-" + std::to_string(getpid());
}

// A folder that anyone may write, for a candidate run under a uid of its own.
std::string dossierOuvert(const std::string& nom) {
    const fs::path dossier = fs::path(DOSSIER_TRAVAIL) / nom;
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    chmod(dossier.c_str(), 0777);
    return dossier.string();
}

struct Hostile {
    const char* nom;
    const char* candidat;
    std::vector<std::string> options;      // comparer's, before "--"
    std::vector<std::string> supplements;  // the candidate's, after the marker
    std::string attendu;                   // in the report
    // Further checks on the report, run in the candidate's working folder.
    std::function<void(const lanceur::Resultat&, const std::string& dossier, Mode)>
        verifier;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.nom; }

// The memory the candidate got, from its own line in the report.
void memoireSousLaLimite(const lanceur::Resultat& r, const std::string&, Mode) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.sortie, m, std::regex("\"([0-9]+) Mio\\\\n\"")))
        << r.sortie;
    const long mio = std::stol(m[1]);
    EXPECT_GT(mio, 0);
    EXPECT_LT(mio, 64) << r.sortie;
}

// The file was in the run's own folder, gone with it, in both modes: never
// in comparer's folder.
void fichierSousLaLimite(const lanceur::Resultat&, const std::string& dossier, Mode) {
    EXPECT_FALSE(fs::exists(fs::path(dossier) / "sans-fin"));
}

const std::vector<Hostile>& hostiles() {
    static const std::vector<Hostile> liste = {
        {"EnfantDormeur",
         "enfant_dormeur",
         {"--delai", "500"},
         {},
         "arrêté après le délai",
         {}},
        {"SessionDormeur", "session_dormeur", {}, {}, "candidat : statut 0", {}},
        // One run at a time: as another user, every run of every row counts
        // against the user's one process limit, which 200 children at once
        // on every worker would leave no room in for the other rows.
        {"DeuxCentsEnfants",
         "deux_cents_enfants",
         {"--travaux", "1"},
         {},
         "candidat : statut 0",
         {}},
        {"SourdASigterm", "sourd", {"--delai", "500"}, {}, "arrêté", {}},
        {"NeLitJamais", "ne_lit_jamais", {}, {}, "\"rien\\n\"", {}},
        {"FermeEtContinue",
         "ferme_et_continue",
         {"--delai", "500"},
         {},
         "candidat : arrêté après le délai de 500 ms",
         {}},
        {"Segfault", "segfault", {}, {}, "tué par le signal 11", {}},
        {"UnGigaSurStderr",
         "bavard_erreur",
         {},
         {},
         "arrêté après plus de 64 Mio écrits",
         {}},
        // Exactly the cap is not past it; two runs at a time, each held whole.
        {"SoixanteQuatreMioPileSurStderr",
         "bavard_erreur",
         {"--travaux", "2"},
         {"64"},
         "candidat : statut 0",
         {}},
        // Its own group is its own alone: the runner and comparer are not in
        // it.
        {"TueSonGroupe", "tue_son_groupe", {}, {}, "candidat : tué par le signal 9", {}},
        {"MemoireSansFin",
         "memoire_sans_fin",
         {"--memoire", "64"},
         {},
         "Mio",
         memoireSousLaLimite},
        // One run at a time: runs at once would share its file.
        {"FichierSansFin",
         "fichier_sans_fin",
         {"--taille-fichier", "1", "--travaux", "1"},
         {"sans-fin"},
         "arrêté à la limite de taille de fichier (1 Mio)",
         fichierSousLaLimite},
        {"BoucleDeCalcul",
         "boucle_cpu",
         {"--delai", "1000"},
         {},
         "candidat : arrêté",
         {}},
        // Its report shows its last run, after several on one runner: none
        // was left. (Outside the sandbox the runs of other workers, at the
        // same time, are the machine's processes, which it would count.)
        {"RienDUnEssaiAuSuivant",
         "compte_les_siens",
         {"--travaux", "1"},
         {},
         "\"0 autres\\n\"",
         {}},
    };
    return liste;
}

class Confinement : public testing::TestWithParam<std::tuple<Hostile, Mode>> {};

TEST_P(Confinement, RienNeSurvitEtLaLimiteTient) {
    const auto& [h, mode] = GetParam();
    if (mode == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    const std::string marqueur = marqueurDe(std::string(h.nom) + nomDe(mode));
    const std::string dossier = dossierOuvert(marqueur);
    std::vector<std::string> arguments = {"digitloop", option(mode)};
    arguments.insert(arguments.end(), h.options.begin(), h.options.end());
    arguments.insert(arguments.end(), {"--", hostile(h.candidat), marqueur});
    arguments.insert(arguments.end(), h.supplements.begin(), h.supplements.end());

    const auto debut = Horloge::now();
    const lanceur::Resultat r = lancerComparer(arguments, dossier);
    EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(30));
    EXPECT_FALSE(r.delaiDepasse);
    EXPECT_EQ(r.statut, 1) << r.sortie << r.erreur;
    EXPECT_NE(r.sortie.find(h.attendu), std::string::npos) << r.sortie.substr(0, 2000);
    rienNeReste(marqueur);
    if (h.verifier) h.verifier(r, dossier, mode);
    fs::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Hostiles, Confinement,
                         testing::Combine(testing::ValuesIn(hostiles()),
                                          testing::Values(Mode::bacASable,
                                                          Mode::sansIsolement)),
                         [](const auto& cas) {
                             return std::string(std::get<0>(cas.param).nom) +
                                    nomDe(std::get<1>(cas.param));
                         });

class ConfinementBacASable : public testing::Test {
  protected:
    void SetUp() override {
        if (!bacASablePossible()) GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
};

// kill(-1, SIGKILL) from a candidate reaches nothing outside its trial: not
// a process of the test's, not comparer, not its runner.
TEST_F(ConfinementBacASable, KillMoinsUnNeSortPasDuBac) {
    const std::string marqueur = marqueurDe("TueTout");
    const pid_t temoin = lanceur::demarrer({"/bin/sh", "-c", "exec sleep 60"}, -1, -1);
    ASSERT_GT(temoin, 0);
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--isolement", "--", hostile("tue_tout"), marqueur});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("\"encore l"), std::string::npos) << r.sortie;
    EXPECT_EQ(kill(temoin, 0), 0) << "the test's own process was killed";
    kill(temoin, SIGKILL);
    waitpid(temoin, nullptr, 0);
}

TEST_F(ConfinementBacASable, RienNEstEcritHorsDuDossierEtDeTmp) {
    const std::string marqueur = marqueurDe("EcritDehors");
    const std::string ici = dossierOuvert(marqueur);
    const std::string dehors = dossierOuvert(marqueur + "-dehors");
    const std::string intrus = dehors + "/intrus";
    const lanceur::Resultat r = lancerComparer(
        {"digitloop", "--isolement", "--", hostile("ecrit_dehors"), marqueur, intrus},
        ici);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_FALSE(fs::exists(intrus));
    fs::remove_all(ici);
    fs::remove_all(dehors);
}

TEST_F(ConfinementBacASable, AucuneConnexionALaBoucleLocale) {
    const int ecoute = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(ecoute, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof adresse;
    ASSERT_EQ(bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(listen(ecoute, 16), 0);
    ASSERT_EQ(getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &taille), 0);
    const std::string port = std::to_string(ntohs(adresse.sin_port));
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--isolement", "--", hostile("connecte"),
                        marqueurDe("Connecte"), port});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("candidat : statut 5"), std::string::npos) << r.sortie;
    EXPECT_LT(accept(ecoute, nullptr, nullptr), 0);
    EXPECT_EQ(errno, EAGAIN);
    close(ecoute);
}

// A run that leaves something where it may write: the next run on the same
// runner finds none of it, in the sandbox as root or as another user. Its
// report shows its last run, after several. tmp_rempli leaves a folder and a
// file in /tmp; laisse_partout something everywhere it may write.
class ChaqueEssaiDuBac : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!bacASablePossible()) GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
};

TEST_P(ChaqueEssaiDuBac, NeTrouveRienDuPrecedent) {
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--isolement", "--travaux", "1", "--",
                        hostile(GetParam()), marqueurDe(GetParam())});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::smatch executions;
    ASSERT_TRUE(std::regex_search(r.sortie, executions,
                                  std::regex("après ([0-9]+) exécutions de réduction")))
        << r.sortie;
    EXPECT_GE(std::stoi(executions[1]), 2);
    EXPECT_NE(r.sortie.find("\"rien de laissé\\n\""), std::string::npos) << r.sortie;
}

INSTANTIATE_TEST_SUITE_P(Hostiles, ChaqueEssaiDuBac,
                         testing::Values("tmp_rempli", "laisse_partout"),
                         [](const auto& cas) {
                             return std::string(cas.param) == "tmp_rempli" ? "TmpRempli"
                                                                           : "Partout";
                         });

// Under root, outside the sandbox, what a run leaves in every folder of the
// machine that all may write (/tmp, /var/tmp, /run/lock, /dev/shm, ...),
// however deep or closed, and its System V segments are its uid's alone:
// removed after each run, so that the next run finds none and nothing
// outlives comparer. A POSIX message queue it may not make.
TEST(ConfinementRoot, SansIsolementRienNeResteDansTmpNiDevShm) {
    if (geteuid() != 0)
        GTEST_SKIP() << "as another user a run's files are the user's own, which the "
                        "runner cannot tell from the others";
    const std::string marqueur = marqueurDe("Partout");
    // One run at a time: runs at once share the machine's /tmp.
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--sans-isolement", "--travaux", "1", "--",
                        hostile("laisse_partout"), marqueur});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("\"rien de laissé\\n\""), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("déjà là"), std::string::npos) << r.sortie;
    const auto cle = static_cast<key_t>(std::hash<std::string>{}(marqueur)&0x7fffffff);
    std::vector<std::string> restes;
    for (const std::string& chemin :
         {"/tmp/" + marqueur, "/tmp/" + marqueur + "-profond",
          "/tmp/" + marqueur + "-ferme", "/tmp/" + marqueur + "-suid",
          "/dev/shm/" + marqueur, "/var/tmp/" + marqueur, "/run/lock/" + marqueur}) {
        if (!fs::exists(fs::symlink_status(chemin))) continue;
        restes.push_back(chemin);
        chmod(chemin.c_str(), 0700);
        fs::remove_all(chemin);
    }
    EXPECT_EQ(restes, std::vector<std::string>{});
    const int segment = shmget(cle, 0, 0);
    EXPECT_LT(segment, 0);
    if (segment >= 0) shmctl(segment, IPC_RMID, nullptr);
    const std::string file = "/" + marqueur;
    EXPECT_EQ(mq_unlink(file.c_str()), -1);
}

// The sandbox shows a run the system's files and its own: not a file of the
// teacher's, not the model's program, not comparer's folder, not /home nor
// /root, and no socket of the machine's. (The paths are inside the script,
// not words of the command, which a run is lent.)
TEST_F(ConfinementBacASable, NiLeProfNiLeModeleNiLaMachine) {
    const std::string dossier = dossierOuvert(marqueurDe("Prof"));
    const std::string secret = dossier + "/secret";
    {
        const int fd = open(secret.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "clef\n", 5), 5);
        close(fd);
    }
    std::string script;
    for (const std::string& chemin :
         {secret, programme("digitloop"), programme("comparer"), std::string("/home"),
          std::string("/root"), std::string("/run"), std::string("/var"),
          std::string(DOSSIER_TRAVAIL)})
        script += "test -e '" + chemin + "' && echo vu " + chemin + " >&2; ";
    script += "ls /tmp /dev/shm >&2; echo fin >&2";
    const lanceur::Resultat r = lancerComparer(
        {"digitloop", "--isolement", "--essais", "0", "--", "/bin/sh", "-c", script});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    // In its /tmp, its own folder and its HOME alone.
    EXPECT_TRUE(std::regex_search(
        r.sortie, std::regex("sortie d'erreur du candidat :\n  /dev/shm:\n  \n"
                             "  /tmp:\n  domicile-[A-Za-z0-9]{6}\n"
                             "  solution-[A-Za-z0-9]{6}\n  fin\n")))
        << r.sortie;
    fs::remove_all(dossier);
}

class Sonde : public testing::TestWithParam<Mode> {};

// comparer started with a descriptor open beyond 2, variables of its
// caller's and signals ignored: its candidate holds only 0-2, sees the fixed
// environment and the --env, blocks and ignores no signal (comparer's
// workers block some), may gain no privilege, leads a process group of its
// own with no terminal, and every call aimed at its runner, at
// the kernel's keys, at new namespaces or at io_uring is refused with
// EPERM, while its own children and threads work.
TEST_P(Sonde, LeCandidatNeTientRienDeSonAppelant) {
    if (GetParam() == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    const std::string script =
        "exec 7</dev/null; trap '' HUP USR1; CI_JOB_TOKEN=secret PYTHONUNBUFFERED=1 "
        "exec \"$0\" \"$@\"";
    lanceur::Demande d;
    d.commande = {"/bin/sh", "-c", script, programme("comparer"), "digitloop",
                  option(GetParam()), "--essais", "0", "--env", "SONDE=a b", "--memoire",
                  "300", "--pile", "3", "--fichiers-ouverts", "40", "--processus",
                  // As another user the kernel counts every task of the
                  // user, threads of comparer's and of the tests' included:
                  // room is left.
                  geteuid() == 0 ? "5" : "1000", "--delai", "2500", "--taille-fichier",
                  "7", "--travaux", "2", "--", hostile("sonde"), marqueurDe("Sonde")};
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    // Under root, a uid of its own, with no other process: the limit is the
    // run's; otherwise the user's processes count too.
    const std::string uid =
        geteuid() == 0 ? "(15[0-9]{8}) \\1 gid \\1 groupes 0"
                       : std::to_string(getuid()) + " " + std::to_string(getuid()) +
                             " gid " + std::to_string(getgid()) + " groupes [0-9]+";
    const std::string processus = geteuid() == 0 ? "5" : "[0-9]+";
    // Outside the sandbox the candidate shares comparer's PID namespace,
    // and as another user its uid: every thread of comparer, its other
    // runner and its caller refuse signals and traces, and its memory and
    // environment are closed.
    const std::string autourDeComparer =
        GetParam() == Mode::bacASable
            ? "absent"
            : "fils EPERM, exécutants EPERM, appelant kill EPERM ptrace EPERM, environ "
              "Permission denied";
    // The one descriptor beyond 2 that it may hold is its own program: lent
    // in the sandbox, a passage under root when its folder is closed to the
    // candidate's uid (a clone in a folder made by mktemp -d).
    const std::string fd =
        GetParam() == Mode::bacASable || geteuid() == 0 ? "0,1,2(?:,[0-9]+)?" : "0,1,2";
    // In the sandbox its runner is the init of its PID namespace, whose
    // group is every process there (-1): the signal reaches no process but
    // the run's own, and none is there.
    const std::string groupe =
        GetParam() == Mode::bacASable ? "No such process" : "EPERM";
    EXPECT_TRUE(std::regex_search(
        r.sortie,
        std::regex("sortie d'erreur du candidat :\n"
                   "  fd " +
                   fd +
                   "\n"
                   "  env HOME=soi,LANG=C\\.UTF-8,LC_ALL=C\\.UTF-8,"
                   "PATH=/usr/local/bin:/usr/bin:/bin,PYTHONNOUSERSITE=1,SONDE=a b,"
                   "TMPDIR=soi\n"
                   "  limites : as 314572800, pile 3145728, fichiers 40, processus " +
                   processus +
                   ", cpu 3/4, taille 7340032, core 0\n"
                   "  uid " +
                   uid +
                   "\n"
                   "  signaux : bloqués 0000000000000000, ignorés 0000000000000000\n"
                   "  nnp 1\n"
                   "  groupe à soi, terminal No such device or address\n"
                   "  parent : ptrace EPERM, pidfd EPERM, prlimit EPERM, kill "
                   "EPERM, groupe " +
                   groupe +
                   ", environ Permission denied\n"
                   "  comparer : " +
                   autourDeComparer +
                   "\n"
                   "  noyau : clefs EPERM, unshare EPERM, io_uring EPERM\n"
                   "  fils ok\n")))
        << r.sortie;
    EXPECT_NE(r.sortie.find("environnement fixe, plus 'SONDE=a b'\n"), std::string::npos)
        << r.sortie;
}

// Whether this process can make a control group below its own (root on a
// writable hierarchy, as in CI): there, comparer must make one too.
bool groupePossible() {
    static const bool possible =
        lanceur::Groupe("essai-" + std::to_string(getpid()), 64 << 20, 64).enVigueur();
    return possible;
}

// This process's own memory group, as its candidates would see it.
std::string monGroupeMemoire() {
    std::ifstream groupes("/proc/self/cgroup");
    std::string chemin;
    for (std::string ligne; std::getline(groupes, ligne);) {
        const auto un = ligne.find(':');
        const auto deux = ligne.find(':', un + 1);
        const std::string controleurs = ligne.substr(un + 1, deux - un - 1);
        if (controleurs == "memory" || (controleurs.empty() && chemin.empty()))
            chemin = ligne.substr(deux + 1);
    }
    return chemin == "/" ? "" : chemin;
}

class BorneDuGroupe : public testing::TestWithParam<Mode> {};

// Where a control group can be made, the memory of a whole run is bounded,
// not only each process's: six children of 100 MiB each, under a limit of
// 256 MiB per process, do not all hold theirs.
TEST_P(BorneDuGroupe, LaMemoireDeToutLEssaiEstBornee) {
    if (GetParam() == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    const lanceur::Resultat r = lancerComparer(
        {"digitloop", option(GetParam()), "--essais", "0", "--memoire", "256", "--",
         hostile("enfants_gourmands"), marqueurDe("Gourmands")});
    if (!groupePossible() &&
        r.sortie.find("sans cgroup : mémoire bornée par processus seulement") !=
            std::string::npos)
        GTEST_SKIP() << "no control group can be made here: " << r.sortie;
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("cgroup de 320 Mio et 72 tâches pour toute l'exécution"),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(r.sortie.find("enfants entiers : 6"), std::string::npos) << r.sortie;
}

// Where a group can be made, each run is in one of comparer's, below
// comparer's own group (never elsewhere in the machine's hierarchy), and
// that group bounds its memory; the limits line says so.
TEST_P(BorneDuGroupe, ChaqueEssaiDansUnGroupeSousCeluiDeComparer) {
    if (GetParam() == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    if (!groupePossible()) GTEST_SKIP() << "no control group can be made here";
    const lanceur::Resultat r =
        lancerComparer({"digitloop", option(GetParam()), "--essais", "0", "--memoire",
                        "256", "--", hostile("son_groupe")});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.sortie, m,
                                  std::regex("\n  groupe (\\S+)\n  limite (\\S+)\n")))
        << r.sortie;
    EXPECT_TRUE(std::regex_match(
        m[1].str(),
        std::regex(std::regex_replace(monGroupeMemoire(),
                                      std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&") +
                   "/comparer-[0-9]+-[0-9]+-[0-9a-f]{16}")))
        << m[1];
    // /sys is not in the sandbox.
    EXPECT_EQ(m[2].str(), GetParam() == Mode::bacASable ? "?" : std::to_string(320 << 20))
        << r.sortie;
    const lanceur::Resultat petite =
        lancerComparer({"digitloop", option(GetParam()), "--essais", "0", "--memoire",
                        "64", "--", "true"});
    EXPECT_NE(petite.sortie.find("cgroup de 128 Mio et 72 tâches pour toute l'exécution"),
              std::string::npos)
        << petite.sortie;
}

INSTANTIATE_TEST_SUITE_P(Modes, BorneDuGroupe,
                         testing::Values(Mode::bacASable, Mode::sansIsolement),
                         [](const auto& cas) { return nomDe(cas.param); });

// A Python solution that mixes print and os.write orders its output by its
// buffering, which PYTHONUNBUFFERED changes: comparer's environment does not
// reach it, so the report is the same either way, and its replay line,
// pasted in a shell that has the variable, gives the run's output again.
// A flood is kept up to the cap and no further, whatever the sizes of the
// reads that bring it: two runs keep the same bytes.
TEST(Plafond, CeQuiEstGardeNeDependPasDesLectures) {
    std::vector<std::string> gardes;
    for (int fois = 0; fois < 2; ++fois) {
        lanceur::Demande d;
        d.commande = {"/bin/sh", "-c", "while :; do echo 0123456789; done"};
        d.limites.plafondSortie = std::size_t{1} << 20;
        d.limites.delai = std::chrono::seconds(20);
        const lanceur::Resultat r = lanceur::executer(d);
        EXPECT_TRUE(r.tropDeSortie);
        EXPECT_EQ(r.sortie.size(), std::size_t{1} << 20);
        gardes.push_back(r.sortie);
    }
    EXPECT_EQ(gardes[0], gardes[1]);
}

TEST(ComparerEnvironnement, LeMemeVerdictQuelQueSoitLeShellDuProf) {
    const std::string dossier = dossierOuvert(marqueurDe("Python"));
    const std::string solution = dossier + "/melange.py";
    {
        const int fd = open(solution.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string texte =
            "import os\nprint('par print')\nos.write(1, b'par write\\n')\n";
        ASSERT_EQ(write(fd, texte.data(), texte.size()),
                  static_cast<ssize_t>(texte.size()));
        close(fd);
    }
    std::vector<std::string> rapports;
    for (const char* tampon : {"PYTHONUNBUFFERED=1", "PYTHONNOUSERSITE=1"}) {
        lanceur::Demande d;
        d.commande = {programme("comparer"),
                      "digitloop",
                      "--essais",
                      "0",
                      "--memoire",
                      "0",
                      "--",
                      "python3",
                      solution};
        d.environnement = {"PATH=/usr/bin:/bin", tampon};
        d.limites.delai = DUREE_DES_TESTS;
        const lanceur::Resultat r = lanceur::executer(d);
        EXPECT_EQ(r.statut, 1) << r.erreur;
        rapports.push_back(r.sortie);
    }
    EXPECT_EQ(rapports[0], rapports[1]);
    EXPECT_NE(rapports[0].find("! candidat : \"par write\\n\""), std::string::npos)
        << rapports[0];
    const auto rejeu = rapports[0].find("pour rejouer :\n  ");
    ASSERT_NE(rejeu, std::string::npos);
    const std::string ligne =
        rapports[0].substr(rejeu + 17, rapports[0].find('\n', rejeu + 17) - rejeu - 17);
    lanceur::Demande d;
    d.commande = {"/bin/sh", "-c", ligne};
    d.environnement = {"PATH=/usr/bin:/bin", "PYTHONUNBUFFERED=1"};
    d.limites.delai = DUREE_DES_TESTS;
    EXPECT_EQ(lanceur::executer(d).sortie, "par write\npar print\n") << ligne;
    fs::remove_all(dossier);
}

// A runner that breaks the protocol, as one taken over by a candidate
// would: comparer ends with status 3 and one line naming the runner, within
// the run's time limit, 5 s to notice and 5 s for the runner to end, and
// leaves nothing running.
struct Faussaire {
    const char* mode;
    std::string erreur;
};

void PrintTo(const Faussaire& f, std::ostream* os) { *os << f.mode; }

// The forging runner under a name that holds the row's marker, which its
// command line then shows.
std::string faussaireMarque(const std::string& marqueur) {
    const fs::path lien = fs::path(DOSSIER_TRAVAIL) / (marqueur + "-executant");
    fs::create_directories(lien.parent_path());
    fs::remove(lien);
    fs::create_symlink(EXECUTANT_FAUSSAIRE, lien);
    return lien.string();
}

std::vector<std::string> contreUnFaussaire(const char* mode, const std::string& lien) {
    return {"/usr/bin/env",
            std::string("FAUSSAIRE=") + mode,
            "COMPARER_EXECUTANT=" + lien,
            programme("comparer"),
            "digitloop",
            "--sans-isolement",
            "--delai",
            "500",
            "--essais",
            "0",
            "--travaux",
            "1",
            "--memoire",
            SANS_SANITISEUR ? "512" : "0",
            "--",
            programme("digitloop")};
}

class ExecutantFaussaire : public testing::TestWithParam<Faussaire> {};

TEST_P(ExecutantFaussaire, FinitLEssaiParUnEchecDuSysteme) {
    const std::string marqueur = marqueurDe(std::string("Faussaire-") + GetParam().mode);
    const std::string lien = faussaireMarque(marqueur);
    lanceur::Demande d;
    d.commande = contreUnFaussaire(GetParam().mode, lien);
    d.limites.delai = DUREE_DES_TESTS;
    const auto debut = Horloge::now();
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(15));
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(r.erreur, "comparer: échec du système : l'exécutant n° 1 " +
                            GetParam().erreur + "\n");
    rienNeReste(marqueur);
    fs::remove(lien);
}

INSTANTIATE_TEST_SUITE_P(
    Protocole, ExecutantFaussaire,
    testing::Values(
        Faussaire{"decale", "a répondu à une demande qu'il n'avait pas reçue"},
        Faussaire{"muet", "ne répond plus 5 s après le début de l'exécution"},
        Faussaire{"arrete", "ne répond plus 5 s après le début de l'exécution"},
        Faussaire{"coupe", "s'est arrêté ou a envoyé un résultat illisible"}),
    [](const auto& cas) { return std::string(cas.param.mode); });

// A runner that ends before its first word, leaving a child that holds its
// socket and its stderr (a sandbox stuck half made), is a start that failed,
// with its line: comparer does not wait for the child, which goes with it.
TEST(ExecutantQuiAbandonne, NeFaitPasAttendreComparer) {
    const std::string marqueur = marqueurDe("Faussaire-abandonne");
    const std::string lien = faussaireMarque(marqueur);
    lanceur::Demande d;
    d.commande = contreUnFaussaire("abandonne", lien);
    d.limites.delai = DUREE_DES_TESTS;
    const auto debut = Horloge::now();
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(15));
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(r.erreur,
              "comparer: échec du système : exécutant des essais : faussaire : "
              "abandonné à moitié fait\n");
    rienNeReste(marqueur);
    fs::remove(lien);
}

// The compilers' runner that breaks the protocol ends the class the same
// way, its line saying what it did.
TEST(ExecutantFaussaireDesCompilations, FinitLaClasseParUnEchecDuSysteme) {
    const std::string marqueur = marqueurDe("FaussaireCompilations");
    const std::string lien = faussaireMarque(marqueur);
    const fs::path classe = fs::path(DOSSIER_TRAVAIL) / (marqueur + "-classe");
    fs::create_directories(classe / "c");
    {
        std::ofstream source(classe / "c" / "digitloop.c");
        source << "int main(void) { return 0; }\n";
    }
    lanceur::Demande d;
    d.commande = {"/usr/bin/env",
                  "FAUSSAIRE=decale",
                  "COMPARER_EXECUTANT=" + lien,
                  programme("comparer"),
                  "--classe",
                  classe.string(),
                  "--essais",
                  "0",
                  "--sans-isolement"};
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_EQ(r.statut, 3) << r.sortie << r.erreur;
    EXPECT_EQ(
        r.erreur,
        "comparer: échec du système : exécutant des compilations : l'exécutant n° 1 a "
        "répondu à une demande qu'il n'avait pas reçue\n");
    rienNeReste(marqueur);
    fs::remove(lien);
    fs::remove_all(classe);
}

// A stopped runner does not keep comparer from ending by SIGTERM at once.
TEST(ExecutantArrete, SigtermFinitComparerAussitot) {
    const std::string marqueur = marqueurDe("FaussaireArrete");
    const std::string lien = faussaireMarque(marqueur);
    const pid_t pid = lanceur::demarrer(contreUnFaussaire("arrete", lien), -1, -1);
    ASSERT_GT(pid, 0);
    const auto limite = Horloge::now() + std::chrono::seconds(20);
    const auto arrete = [&] {
        for (const pid_t p : processusMarques(marqueur))
            if (contenu("/proc/" + std::to_string(p) + "/stat").find(") T ") !=
                std::string::npos)
                return true;
        return false;
    };
    while (!arrete() && Horloge::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(arrete()) << "the runner never stopped";
    kill(pid, SIGTERM);
    const auto signale = Horloge::now();
    int etat = 0;
    pid_t fini = 0;
    while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 && Horloge::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fini != pid) kill(pid, SIGKILL);
    ASSERT_EQ(fini, pid) << "comparer did not end";
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGTERM) << etat;
    EXPECT_LT(Horloge::now() - signale, std::chrono::seconds(2));
    rienNeReste(marqueur);
    fs::remove(lien);
}

// A time-out with little CPU used is given only when the same run, made
// again with three times the limit, times out too: a solution slow only on
// its first run (as one that waited for a core under a neighbour's load)
// passes, one slow every time gets it, confirmed.
TEST(ComparerDelai, UnDepassementSeulNeCompteQuUneFoisConfirme) {
    // The mark is a file of the test's in the machine's /tmp, which any uid
    // may write but none removes (what a candidate's uid makes is removed
    // after its run), and the model a word of the command, which the
    // candidate's uid reaches wherever the build is; one worker, whose runs
    // follow one another.
    const fs::path dossier = fs::path("/tmp") / marqueurDe("Delai");
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const std::string marque = (dossier / "marque").string();
    close(open(marque.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    chmod(marque.c_str(), 0666);
    const std::string lent =
        "if [ -s \"$1\" ]; then exec \"$0\"; fi; echo 1 >> \"$1\"; sleep 5";
    const lanceur::Resultat premier =
        lancerComparer({"digitloop", "--sans-isolement", "--essais", "5", "--delai",
                        "300", "--memoire", "0", "--travaux", "1", "--processus", "1000",
                        "--", "/bin/sh", "-c", lent, programme("digitloop"), marque});
    fs::remove_all(dossier);
    EXPECT_EQ(premier.statut, 0) << premier.sortie << premier.erreur;
    const lanceur::Resultat toujours =
        lancerComparer({"digitloop", "--sans-isolement", "--essais", "0", "--delai",
                        "300", "--", "/bin/sh", "-c", "sleep 5"});
    EXPECT_EQ(toujours.statut, 1) << toujours.erreur;
    EXPECT_NE(
        toujours.sortie.find("candidat : arrêté après le délai de 300 ms\n"
                             "  (délai confirmé : sur l'entrée trouvée, le candidat a "
                             "calculé pendant tout le délai, ou, relancé avec un délai "
                             "triple, l'a dépassé de nouveau)\n"),
        std::string::npos)
        << toujours.sortie;
}

// --travaux 4 runs four trials at once: candidates that wait a moment in a
// folder that they share see each other there.
TEST(ComparerTravaux, PlusieursEssaisALaFois) {
    const fs::path dossier = fs::path("/tmp") / marqueurDe("Travaux");
    fs::remove_all(dossier);
    for (const char* sous : {"en-cours", "vus"}) {
        fs::create_directories(dossier / sous);
        chmod((dossier / sous).c_str(), 0777);
    }
    const std::string script =
        "c=\"$1/en-cours/$$\"; : > \"$c\"; sleep 0.3; "
        "ls \"$1/en-cours\" | wc -l > \"$1/vus/$$\"; rm -f \"$c\"; exec \"$0\"";
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--sans-isolement", "--essais", "12", "--travaux",
                        "4", "--memoire", SANS_SANITISEUR ? "512" : "0", "--", "/bin/sh",
                        "-c", script, programme("digitloop"), dossier.string()});
    EXPECT_EQ(r.statut, 0) << r.sortie.substr(0, 2000) << r.erreur;
    long ensemble = 0;
    for (const auto& vu : fs::directory_iterator(dossier / "vus")) {
        std::ifstream f(vu.path());
        long n = 0;
        f >> n;
        ensemble = std::max(ensemble, n);
    }
    // Four at best; at least two on a loaded machine.
    EXPECT_GE(ensemble, 2);
    fs::remove_all(dossier);
}

// Under root where no control group can be made (here: /sys/fs/cgroup
// covered by an empty read-only file system, in a mount namespace of the
// row's), a run gets 8 processes unless --processus says otherwise, and the
// limits line says so.
TEST(ComparerRoot, SansCgroupHuitProcessusSaufDemande) {
    if (geteuid() != 0) GTEST_SKIP() << "as another user the process limit is the user's";
    lanceur::Demande essai;
    essai.commande = {"/usr/bin/unshare",
                      "--mount",
                      "--propagation",
                      "private",
                      "/bin/sh",
                      "-c",
                      "mount -t tmpfs -o ro none /sys/fs/cgroup"};
    essai.limites.delai = DUREE_DES_TESTS;
    if (lanceur::executer(essai).statut != 0)
        GTEST_SKIP() << "no mount namespace can be made here";
    const auto sansGroupe = [](std::vector<std::string> options) {
        std::vector<std::string> commande = {
            "/usr/bin/unshare",
            "--mount",
            "--propagation",
            "private",
            "/bin/sh",
            "-c",
            "mount -t tmpfs -o ro none /sys/fs/cgroup && exec \"$0\" \"$@\"",
            programme("comparer"),
            "digitloop",
            "--sans-isolement",
            "--essais",
            "0"};
        commande.insert(commande.end(), options.begin(), options.end());
        commande.insert(commande.end(), {"--", "/bin/sh", "-c", "ulimit -p >&2; exit 1"});
        lanceur::Demande d;
        d.commande = commande;
        d.limites.delai = DUREE_DES_TESTS;
        return lanceur::executer(d);
    };
    const lanceur::Resultat defaut = sansGroupe({});
    EXPECT_EQ(defaut.statut, 1) << defaut.erreur;
    EXPECT_NE(defaut.sortie.find("sortie d'erreur du candidat :\n  8\n"),
              std::string::npos)
        << defaut.sortie;
    EXPECT_NE(defaut.sortie.find(", 8 processus ; sans isolement ; sans cgroup : mémoire "
                                 "bornée par processus seulement ;"),
              std::string::npos)
        << defaut.sortie;
    const lanceur::Resultat demande = sansGroupe({"--processus", "64"});
    EXPECT_NE(demande.sortie.find("sortie d'erreur du candidat :\n  64\n"),
              std::string::npos)
        << demande.sortie;
    EXPECT_NE(demande.sortie.find(", 64 processus ; sans isolement ; sans cgroup"),
              std::string::npos)
        << demande.sortie;
}

// Under root, a block of uids whose lock another comparer holds (in any
// PID namespace: the lock is a file) is never taken. The first 32 blocks
// that no comparer holds are taken here: on a busy machine, other
// comparers hold the first ones.
TEST(ComparerRoot, UnBlocDUidsTenuAilleursNEstPasPris) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives candidates a uid of their own";
    fs::create_directories("/tmp/.comparer-uids");
    chmod("/tmp/.comparer-uids", 0700);
    std::vector<int> tenus;
    std::vector<long> blocs;
    for (long bloc = 0; bloc < 4096 && blocs.size() < 32; ++bloc) {
        const std::string chemin = "/tmp/.comparer-uids/" + std::to_string(bloc);
        const int fd = open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            tenus.push_back(fd);
            blocs.push_back(bloc);
        } else if (fd >= 0) {
            close(fd);
        }
    }
    ASSERT_FALSE(blocs.empty());
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--sans-isolement", "--essais", "0", "--",
                        hostile("sonde"), marqueurDe("Bloc")});
    std::smatch uid;
    ASSERT_TRUE(std::regex_search(r.sortie, uid, std::regex("  uid ([0-9]+) ")))
        << r.sortie;
    const long bloc = (std::stol(uid[1]) - 1'500'000'000L) / 128;
    EXPECT_GE(bloc, 0);
    EXPECT_EQ(std::find(blocs.begin(), blocs.end(), bloc), blocs.end()) << bloc;
    for (const int fd : tenus) close(fd);
}

// Under root, the folder of the uid locks made first by another account
// (in a /tmp of the row's own, in a mount namespace of its own): comparer
// runs nothing and says why, rather than take uids that another comparer
// may take too.
struct VerrouPris {
    const char* nom;
    const char* pose;  // run by uid 4242 in the fresh /tmp
    const char* pourquoi;
};

void PrintTo(const VerrouPris& v, std::ostream* os) { *os << v.nom; }

class ComparerRootVerrou : public testing::TestWithParam<VerrouPris> {};

TEST_P(ComparerRootVerrou, PrisParUnAutreIlNeLancePasSansLeDire) {
    if (geteuid() != 0) GTEST_SKIP() << "only root gives candidates a uid of their own";
    // comparer reached through the /tmp below the new one when the build is
    // there (a clone made by mktemp -d).
    const std::string script =
        "exec 9</tmp; mount -t tmpfs -o mode=1777 none /tmp && setpriv --reuid 4242 "
        "--regid 4242 --clear-groups /bin/sh -c \"$0\" || exit 9; c=$1; shift; "
        "case $c in /tmp/*) c=/proc/self/fd/9/${c#/tmp/};; esac; exec \"$c\" \"$@\"";
    const lanceur::Resultat r = dansUnMontagePrive(
        script, {GetParam().pose, programme("comparer"), "digitloop", "--sans-isolement",
                 "--essais", "0", "--", programme("digitloop")});
    if (r.erreur.find("mount:") != std::string::npos || r.erreur.find("unshare:") == 0)
        GTEST_SKIP() << "no mount namespace can be made here: " << r.erreur;
    EXPECT_EQ(r.statut, 3) << r.sortie;
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreur,
              "comparer: échec du système : exécutant des essais : verrou des uids des "
              "candidats /tmp/.comparer-uids : " +
                  std::string(GetParam().pourquoi) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ComparerRootVerrou,
    testing::Values(
        VerrouPris{"Dossier", "mkdir -m 700 /tmp/.comparer-uids",
                   "ce dossier n'est pas à root ou est ouvert à d'autres (uid 4242, mode "
                   "700)"},
        VerrouPris{"Lien", "mkdir /tmp/x && ln -s /tmp/x /tmp/.comparer-uids",
                   "Not a directory"},
        VerrouPris{"Tube", "mkfifo /tmp/.comparer-uids", "Not a directory"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

INSTANTIATE_TEST_SUITE_P(Modes, Sonde,
                         testing::Values(Mode::bacASable, Mode::sansIsolement),
                         [](const auto& cas) { return nomDe(cas.param); });

// A command that names no file of a solution (a shell and its script) runs
// in a folder of its own all the same, never in comparer's current folder,
// where what it writes would stay: in both modes.
class DossierCourant : public testing::TestWithParam<Mode> {};

TEST_P(DossierCourant, UneExecutionNEcritPasDansCeluiDeComparer) {
    if (GetParam() == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    const std::string dossier = dossierOuvert(marqueurDe("Courant" + nomDe(GetParam())));
    const lanceur::Resultat r =
        lancerComparer({"digitloop", option(GetParam()), "--essais", "0", "--", "/bin/sh",
                        "-c", "echo x > laisse-ici"},
                       dossier);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_FALSE(fs::exists(fs::path(dossier) / "laisse-ici"));
    fs::remove_all(dossier);
}

INSTANTIATE_TEST_SUITE_P(Modes, DossierCourant,
                         testing::Values(Mode::bacASable, Mode::sansIsolement),
                         [](const auto& cas) { return nomDe(cas.param); });

// comparer installed under /usr, where the sandbox shows the system's
// files (here: copied into a tmpfs over /usr/local/share, in a mount
// namespace of the row's own, root only): a candidate that runs the model's
// program installed beside it finds an empty file there, not the model.
TEST_F(ConfinementBacASable, InstalleSousUsrLesModelesSontCaches) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    const std::string installe = "/usr/local/share/comparer-essai";
    const std::string script =
        "mount -t tmpfs none /usr/local/share && mkdir " + installe +
        " && cp \"$0\" \"$1\" "
        "\"$2\" " +
        installe + " && exec " + installe +
        "/comparer digitloop --isolement --essais 5 --memoire 0 -- /bin/sh -c 'exec " +
        installe + "/digitloop'";
    const lanceur::Resultat r = dansUnMontagePrive(
        "PATH=/usr/bin:/bin; " + script,
        {programme("comparer"), programme("executant"), programme("digitloop")});
    if (r.erreur.find("mount:") != std::string::npos || r.erreur.find("unshare:") == 0)
        GTEST_SKIP() << "no mount namespace can be made here: " << r.erreur;
    EXPECT_EQ(r.statut, 1) << r.sortie << r.erreur;
    EXPECT_NE(r.sortie.find("le candidat diffère du modèle"), std::string::npos)
        << r.sortie;
}

// A candidate kept in the machine's /tmp still runs in the sandbox, under
// its fresh /tmp.
TEST_F(ConfinementBacASable, UnCandidatDansTmpResteVisible) {
    const fs::path dossier = fs::path("/tmp") / marqueurDe("DansTmp");
    fs::create_directories(dossier);
    const fs::path copie = dossier / "digitloop";
    fs::copy_file(programme("digitloop"), copie, fs::copy_options::overwrite_existing);
    // comparer's current folder, which this row may be the first to need.
    fs::create_directories(DOSSIER_TRAVAIL);
    const lanceur::Resultat r =
        lancerComparer({"digitloop", "--isolement", "--essais", "5", "--memoire",
                        SANS_SANITISEUR ? "512" : "0", "--", copie.string()},
                       DOSSIER_TRAVAIL);
    fs::remove_all(dossier);
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreur;
    EXPECT_EQ(r.erreur, "");
}

// A folder closed to others, as /root or a folder made by mktemp -d, that
// holds a folder open to all: our digitloop there, a script that hands over
// to the program beside it, and a copy of the program closed to others;
// and one more copy of the program right in the closed folder.
// Under root the candidate runs under a uid of its own, which could not
// pass the closed folder by itself; no permission is changed to let it.
class DossierFerme : public testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        if (GetParam() == Mode::bacASable && !bacASablePossible())
            GTEST_SKIP() << "bwrap cannot make a sandbox here";
        ferme_ = fs::path(DOSSIER_TRAVAIL) / marqueurDe("ferme" + nomDe(GetParam()));
        ouvert_ = ferme_ / "ouvert";
        fs::remove_all(ferme_);
        fs::create_directories(ouvert_);
        fs::copy_file(programme("digitloop"), ouvert_ / "digitloop");
        fs::copy_file(programme("digitloop"), ouvert_ / "secret");
        fs::copy_file(programme("digitloop"), ferme_ / "digitloop");
        const fs::path script = ouvert_ / "digitloop.sh";
        const int fd =
            open(script.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
        ASSERT_GE(fd, 0);
        const std::string texte = "#!/bin/sh\nexec \"$(dirname \"$0\")/digitloop\"\n";
        ASSERT_EQ(write(fd, texte.data(), texte.size()),
                  static_cast<ssize_t>(texte.size()));
        close(fd);
        chmod(ouvert_.c_str(), 0755);
        // Root reads and runs any file: only the candidate's own uid is
        // refused this one.
        chmod((ouvert_ / "secret").c_str(), geteuid() == 0 ? 0700 : 0);
        chmod(ferme_.c_str(), 0700);
    }
    void TearDown() override { fs::remove_all(ferme_); }

    lanceur::Resultat comparerContre(const std::vector<std::string>& commande) const {
        std::vector<std::string> arguments = {"digitloop", option(GetParam()),
                                              "--essais",  "20",
                                              "--memoire", SANS_SANITISEUR ? "512" : "0",
                                              "--"};
        arguments.insert(arguments.end(), commande.begin(), commande.end());
        return lancerComparer(arguments);
    }

    fs::path ferme_;
    fs::path ouvert_;
};

TEST_P(DossierFerme, LeCandidatEstAtteintSansRienOuvrir) {
    const std::string programme = (ouvert_ / "digitloop").string();
    const std::string script = (ouvert_ / "digitloop.sh").string();
    // A run has its solution's folder about it, in both modes: the script
    // hands over to the program next to it.
    const std::vector<std::pair<std::vector<std::string>, int>> commandes = {
        {{programme}, 0},
        {{script}, 0},
        {{"/bin/sh", script}, 0},
        {{(ferme_ / "digitloop").string()}, 0}};
    for (const auto& [commande, statut] : commandes) {
        const lanceur::Resultat r = comparerContre(commande);
        EXPECT_EQ(r.statut, statut) << commande.back() << ": " << r.sortie << r.erreur;
        EXPECT_EQ(r.sortie.rfind("comparer : digitloop : ", 0), 0u) << r.sortie;
    }
    struct stat s {};
    ASSERT_EQ(stat(ferme_.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0700u);
}

// A file that comparer's user may not read: the line says which file,
// which uid, and what to do. Under root, who reads it, the run gets a copy
// of its own and runs it, as root would outside comparer.
TEST_P(DossierFerme, UnFichierInaccessibleEstDitAvecLUidEtLeRemede) {
    const std::string secret = (ouvert_ / "secret").string();
    const lanceur::Resultat r = comparerContre({secret});
    if (geteuid() == 0) {
        EXPECT_EQ(r.statut, 0) << r.sortie << r.erreur;
        return;
    }
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "");
    const std::string debut = "comparer: impossible de lancer la commande : « " + secret +
                              " » : Permission denied : ";
    const std::regex attendu =
        geteuid() == 0
            ? std::regex(
                  "le candidat s'exécute sous l'uid [0-9]+, qui n'a pas le droit de "
                  "lire ou d'exécuter ce fichier : rendez-le lisible et exécutable "
                  "par tous \\(chmod a\\+rx\\)\n")
            : std::regex("le candidat s'exécute sous votre uid " +
                         std::to_string(getuid()) +
                         ", qui n'a pas le droit de lire ou d'exécuter ce fichier ou de "
                         "traverser un dossier au-dessus de lui : donnez-lui ces droits "
                         "\\(chmod u\\+rx\\)\n");
    ASSERT_EQ(r.erreur.rfind(debut, 0), 0u) << r.erreur;
    EXPECT_TRUE(std::regex_match(r.erreur.substr(debut.size()), attendu)) << r.erreur;
}

INSTANTIATE_TEST_SUITE_P(Modes, DossierFerme,
                         testing::Values(Mode::bacASable, Mode::sansIsolement),
                         [](const auto& cas) { return nomDe(cas.param); });

// Where bwrap cannot be found: --isolement refuses, the default says so in
// one line and goes on in the fallback.
TEST(ComparerSansBwrap, IsolementExigeRefuseEtLeDefautLeDit) {
    auto sansBwrap = [](const char* mode) {
        lanceur::Demande d;
        d.commande = {"/usr/bin/env", "PATH=/nulle/part", programme("comparer"),
                      "digitloop"};
        if (mode != nullptr) d.commande.push_back(mode);
        d.commande.insert(d.commande.end(),
                          {"--essais", "5", "--memoire", SANS_SANITISEUR ? "512" : "0",
                           "--", programme("digitloop")});
        d.limites.delai = DUREE_DES_TESTS;
        return lanceur::executer(d);
    };
    const lanceur::Resultat exige = sansBwrap("--isolement");
    EXPECT_EQ(exige.statut, 2);
    EXPECT_EQ(exige.sortie, "");
    EXPECT_EQ(exige.erreur,
              "comparer: bac à sable impossible : bwrap : No such file or directory\n");
    const lanceur::Resultat defaut = sansBwrap(nullptr);
    EXPECT_EQ(defaut.statut, 0) << defaut.sortie;
    EXPECT_EQ(defaut.erreur,
              "comparer: bac à sable indisponible (bwrap : No such file or "
              "directory) : essais sans isolement\n");
}

// A class is never graded outside a sandbox that nobody asked to go
// without: comparer refuses and says how and at what cost; asked for, the
// fallback says nothing.
TEST(ComparerSansBwrap, LaClasseSansIsolementNestNoteeQueSiOnLeDemande) {
    const fs::path classe = fs::path(DOSSIER_TRAVAIL) / marqueurDe("classeSansBwrap");
    fs::remove_all(classe);
    fs::create_directories(classe / "l");
    // A learner's program: the model's, with a byte more.
    std::ofstream(classe / "l" / "digitloop", std::ios::binary)
        << contenu(programme("digitloop")) << '\n';
    chmod((classe / "l" / "digitloop").c_str(), 0755);
    auto noter = [&](const char* mode) {
        lanceur::Demande d;
        d.commande = {"/usr/bin/env",
                      "PATH=/nulle/part",
                      programme("comparer"),
                      "--classe",
                      classe.string(),
                      "--essais",
                      "0",
                      "--memoire",
                      SANS_SANITISEUR ? "512" : "0"};
        if (mode != nullptr) d.commande.push_back(mode);
        d.limites.delai = DUREE_DES_TESTS;
        return lanceur::executer(d);
    };
    const lanceur::Resultat defaut = noter(nullptr);
    EXPECT_EQ(defaut.statut, 2) << defaut.sortie << defaut.erreur;
    EXPECT_EQ(defaut.sortie, "");
    EXPECT_EQ(defaut.erreur,
              "comparer: bac à sable impossible : bwrap : No such file or directory ; "
              "une classe n'est notée sans bac à sable qu'avec --sans-isolement, où "
              "chaque solution voit les fichiers de la machine et, hors root, agit avec "
              "les droits de qui lance comparer\n");
    const lanceur::Resultat demande = noter("--sans-isolement");
    EXPECT_EQ(demande.statut, 0) << demande.sortie << demande.erreur;
    EXPECT_EQ(demande.erreur, "");
    fs::remove_all(classe);
}

// comparer stopped by a signal during a trial that loops: the trial and all
// its processes go with it, and it ends by that signal.
class ComparerSignal : public testing::TestWithParam<std::tuple<int, Mode>> {};

// Starts comparer on the candidate, signals it once the marker's process
// runs, and checks that comparer ends by that signal, leaving nothing.
void arreterParLeSignal(int signal, const std::string& marqueur,
                        const std::vector<std::string>& arguments) {
    std::vector<std::string> commande = {programme("comparer")};
    commande.insert(commande.end(), arguments.begin(), arguments.end());
    const pid_t pid = lanceur::demarrer(commande, -1, -1);
    ASSERT_GT(pid, 0);
    // Whatever fails below, comparer does not outlive the test.
    const std::unique_ptr<const pid_t, void (*)(const pid_t*)> garde(
        &pid, [](const pid_t* p) {
            if (kill(*p, SIGKILL) == 0) waitpid(*p, nullptr, 0);
        });
    const auto limite = Horloge::now() + std::chrono::seconds(20);
    while (processusMarques(marqueur).empty() && Horloge::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(processusMarques(marqueur).empty()) << "the trial never started";
    kill(pid, signal);
    int etat = 0;
    pid_t fini = 0;
    while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 && Horloge::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(fini, pid) << "comparer did not end";
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << etat;
    rienNeReste(marqueur);
}

TEST_P(ComparerSignal, ArreteLEssaiEtFinitParLeSignal) {
    const auto [signal, mode] = GetParam();
    if (mode == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    const std::string marqueur =
        marqueurDe("Signal" + std::to_string(signal) + nomDe(mode));
    arreterParLeSignal(signal, marqueur,
                       {"digitloop", option(mode), "--delai", "60000", "--",
                        hostile("sourd"), marqueur});
}

// The same while a finding shrinks: the candidate is wrong on the first
// fixed case, of three bytes, and loops on every shorter input.
TEST_P(ComparerSignal, ArreteLaReductionEtFinitParLeSignal) {
    const auto [signal, mode] = GetParam();
    if (mode == Mode::bacASable && !bacASablePossible())
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    const std::string marqueur =
        marqueurDe("Reduction" + std::to_string(signal) + nomDe(mode));
    // The marker whole in the looping run's command line alone.
    const std::string script =
        "read x; if [ ${#x} -ge 3 ]; then echo faux; else exec \"$0\" \"marqueur-$1\"; "
        "fi";
    arreterParLeSignal(signal, marqueur,
                       {"digitloop", option(mode), "--delai", "60000", "--travaux", "1",
                        "--", "/bin/sh", "-c", script, hostile("sourd"),
                        marqueur.substr(std::string("marqueur-").size())});
}

INSTANTIATE_TEST_SUITE_P(Signaux, ComparerSignal,
                         testing::Combine(testing::Values(SIGTERM, SIGINT, SIGHUP),
                                          testing::Values(Mode::bacASable,
                                                          Mode::sansIsolement)),
                         [](const auto& cas) {
                             return std::string(sigabbrev_np(std::get<0>(cas.param))) +
                                    nomDe(std::get<1>(cas.param));
                         });

// comparer under an address-space limit (ulimit -v) gets as far every time:
// five tries at each size give one status, here 0, never an abort. (Its
// workers once ran out of memory as their threads happened to allocate, and
// two of them freed the reserve for std::bad_alloc at once.)
TEST(ComparerSousUneLimiteDeMemoire, LeMemeStatutAChaqueEssai) {
    if (!SANS_SANITISEUR)
        GTEST_SKIP() << "a sanitized comparer cannot start under such limits";
    for (const char* kio : {"98304", "196608", "393216"}) {
        for (int essai = 0; essai < 5; ++essai) {
            lanceur::Demande d;
            d.commande = {"/bin/sh",
                          "-c",
                          std::string("ulimit -v ") + kio + " && exec \"$0\" \"$@\"",
                          programme("comparer"),
                          "digitloop",
                          "--essais",
                          "200",
                          "--",
                          programme("digitloop")};
            d.limites.delai = DUREE_DES_TESTS;
            const lanceur::Resultat r = lanceur::executer(d);
            EXPECT_EQ(r.statut, 0) << kio << " Kio, essai " << essai << " : " << r.erreur;
            EXPECT_EQ(r.signal, 0) << kio << " Kio, essai " << essai;
        }
    }
}

// comparer through sh, for what sh sets up around it: a closed stdin, a
// lower limit of open files.
lanceur::Resultat parLeShell(const std::string& avant,
                             const std::vector<std::string>& arguments) {
    lanceur::Demande d;
    d.commande = {"/bin/sh", "-c", avant + "; exec \"$0\" \"$@\"", programme("comparer")};
    d.commande.insert(d.commande.end(), arguments.begin(), arguments.end());
    d.limites.delai = DUREE_DES_TESTS;
    return lanceur::executer(d);
}

class ComparerLuiMeme : public testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        if (GetParam() == Mode::bacASable && !bacASablePossible())
            GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    // Our digitloop as the candidate; a sanitized one cannot start under
    // the memory limit.
    std::vector<std::string> contreLeModele(const std::string& essais) const {
        return {"digitloop", option(GetParam()),    "--essais",
                essais,      "--memoire",           SANS_SANITISEUR ? "512" : "0",
                "--",        programme("digitloop")};
    }
};

TEST_P(ComparerLuiMeme, SansEntreeStandard) {
    const lanceur::Resultat r = parLeShell("exec 0<&-", contreLeModele("20"));
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreur;
}

// A pipeline's writer ends by SIGPIPE when its reader is gone.
TEST_P(ComparerLuiMeme, SortieVersUnTubeFerme) {
    int tube[2];
    ASSERT_EQ(pipe2(tube, O_CLOEXEC), 0);
    close(tube[0]);
    lanceur::Demande d;
    d.commande = {programme("comparer")};
    const auto arguments = contreLeModele("20");
    d.commande.insert(d.commande.end(), arguments.begin(), arguments.end());
    d.fdSortie = tube[1];
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    close(tube[1]);
    EXPECT_EQ(r.signal, SIGPIPE) << r.statut << r.erreur;
}

// The sanitizers' runtime checks that memory is readable by writing it to a
// pipe of its own: with every descriptor taken by comparer's workers, that
// pipe cannot be made and it reports the vptr of every live object as
// invalid. Rows that use up the descriptors run on the plain builds.
constexpr const char* PAS_SOUS_SANITISEUR =
    "descriptors exhausted: the sanitizers' own checks need some";

// A pipe that cannot be made is the system failing the run, said as such:
// with 8 descriptors the runner cannot be started, with 10 a trial's pipes
// cannot be made.
TEST_P(ComparerLuiMeme, TropPeuDeDescripteurs) {
    if (!SANS_SANITISEUR) GTEST_SKIP() << PAS_SOUS_SANITISEUR;
    for (const char* limite : {"ulimit -n 8", "ulimit -n 10"}) {
        const lanceur::Resultat r = parLeShell(limite, contreLeModele("5"));
        EXPECT_EQ(r.statut, 3) << limite << ": " << r.sortie << r.erreur;
        // Where the descriptors run out, at the runner's start or after.
        EXPECT_TRUE(std::regex_match(r.erreur, std::regex("comparer: échec du système : "
                                                          "(exécutant des essais : )?"
                                                          "Too many open files\n")))
            << limite << ": " << r.erreur;
    }
}

// No descriptor is left behind by a run.
TEST_P(ComparerLuiMeme, CentEssaisSousSoixanteQuatreDescripteurs) {
    if (!SANS_SANITISEUR) GTEST_SKIP() << PAS_SOUS_SANITISEUR;
    const lanceur::Resultat r = parLeShell("ulimit -n 64", contreLeModele("100"));
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreur;
}

// A candidate that leaves a child at every run, its outputs closed: each
// clean-up finds it in /proc and holds no descriptor after.
TEST_P(ComparerLuiMeme, UnEnfantLaisseParEssaiSousSoixanteQuatreDescripteurs) {
    if (!SANS_SANITISEUR) GTEST_SKIP() << PAS_SOUS_SANITISEUR;
    const std::string marqueur = marqueurDe("EnfantLaisse" + nomDe(GetParam()));
    // The sleeper's sh keeps the marker in its command line.
    const std::string script =
        "/bin/sh -c 'sleep 60; :' \"$1\" </dev/null >/dev/null 2>&1 & exec \"$0\"";
    const lanceur::Resultat r =
        parLeShell("ulimit -n 64",
                   {"digitloop", option(GetParam()), "--essais", "60", "--travaux", "1",
                    "--", "/bin/sh", "-c", script, programme("digitloop"), marqueur});
    EXPECT_EQ(r.statut, 0) << r.sortie.substr(0, 2000) << r.erreur;
    rienNeReste(marqueur);
}

// The runners that worker threads start, while those threads block the
// signals that stop comparer, give their candidates no signal blocked, and
// none ignored that comparer's caller ignores: a candidate that finds one
// does not answer.
TEST_P(ComparerLuiMeme, LesSignauxDUnNouveauProcessusSurChaqueTravail) {
    const lanceur::Resultat r = parLeShell(
        "trap '' HUP USR1",
        {"digitloop", option(GetParam()), "--essais", "60", "--travaux", "4", "--memoire",
         SANS_SANITISEUR ? "512" : "0", "--", hostile("signaux_neufs"),
         marqueurDe("Signaux"), programme("digitloop")});
    EXPECT_EQ(r.statut, 0) << r.sortie.substr(0, 2000) << r.erreur;
}

// stderr and stdout are both read as they come.
TEST_P(ComparerLuiMeme, CentKiloOctetsSurStderrAvantLaSortie) {
    const lanceur::Resultat r = lancerComparer(
        {"digitloop", option(GetParam()), "--essais", "20", "--memoire",
         SANS_SANITISEUR ? "512" : "0", "--", hostile("erreur_puis_modele"),
         marqueurDe("Erreur"), programme("digitloop")});
    EXPECT_EQ(r.statut, 0) << r.sortie.substr(0, 2000) << r.erreur;
}

INSTANTIATE_TEST_SUITE_P(Modes, ComparerLuiMeme,
                         testing::Values(Mode::bacASable, Mode::sansIsolement),
                         [](const auto& cas) { return nomDe(cas.param); });

// On a terminal, the progress line is shown and erased at the end; on a pipe
// it never is.
TEST(ComparerProgression, SurUnTerminalEtNullePartAilleurs) {
    const int maitre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(maitre, 0);
    ASSERT_EQ(grantpt(maitre), 0);
    ASSERT_EQ(unlockpt(maitre), 0);
    const int esclave = open(ptsname(maitre), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(esclave, 0);
    lanceur::Demande d;
    d.commande = {programme("comparer"),
                  "digitloop",
                  "--essais",
                  "20",
                  "--memoire",
                  SANS_SANITISEUR ? "512" : "0",
                  "--",
                  programme("digitloop")};
    d.fdErreur = esclave;
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    close(esclave);
    fcntl(maitre, F_SETFL, O_NONBLOCK);
    std::string terminal;
    char tampon[4096];
    for (ssize_t n; (n = read(maitre, tampon, sizeof tampon)) > 0;)
        terminal.append(tampon, static_cast<std::size_t>(n));
    close(maitre);
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(terminal.rfind("\rcomparer : digitloop : essai ", 0), 0u) << terminal;
    EXPECT_NE(terminal.find("\rcomparer : digitloop : essai 20 sur 20"),
              std::string::npos);
    EXPECT_EQ(terminal.substr(terminal.size() - 4), "\r\033[K") << terminal;

    d.fdErreur = -1;
    const lanceur::Resultat surUnTube = lanceur::executer(d);
    EXPECT_EQ(surUnTube.statut, 0);
    EXPECT_EQ(surUnTube.erreur, "");
}

}  // namespace
