// comparer --classe as a whole: its grid and status, the same results for any
// number of workers and under load, its order, its signals, its time-outs,
// and comparer as pid 1 of a container.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

TEST_F(Classe, LaGrilleEtLeStatut) {
    EXPECT_EQ(entiere_->statut, 1) << entiere_->erreur;
    EXPECT_EQ(entiere_->erreur, "");
    const std::string grille =
        entiere_->sortie.substr(0, entiere_->sortie.find("\n\n") + 1);
    EXPECT_EQ(grille, grilleAttendue());
    // Each failure's report follows, the compiler's own lines included.
    EXPECT_NE(entiere_->sortie.find("== fautive : digitloop (digitloop.cpp) : FAUX ==\n"
                                    "comparer : digitloop : le candidat diffère"),
              std::string::npos);
    EXPECT_NE(
        entiere_->sortie.find("== cassee : stepcalc (stepcalc.c) : ne compile pas ==\n"),
        std::string::npos);
    EXPECT_NE(entiere_->sortie.find("stepcalc.c:1:26: error: expected"),
              std::string::npos)
        << entiere_->sortie;
    // A compiled solution's replay compiles into a fresh folder, bounded by
    // the run's time limit.
    EXPECT_NE(entiere_->sortie.find("  d=$(mktemp -d) && c++ -O2 -o \"$d\"/digitloop "),
              std::string::npos);
    EXPECT_NE(
        entiere_->sortie.find("| timeout -s KILL 2 " + appel::sansAlea() + "env -i "),
        std::string::npos);
}

// The JSON's rang counts the runs made before the finding; the CSV gives
// each finding's replay, as the JSON does; JUnit's time is each pair's
// elapsed time, the JSON's duree.
TEST_F(Classe, LeRangLeRejeuEtLaDureeDeChaquePaire) {
    const json j = json::parse(lire(fichier("entiere", "json")));
    const auto csv = lireCsv(lire(fichier("entiere", "csv")).substr(3));
    ASSERT_FALSE(csv.empty());
    const auto colonne = static_cast<std::size_t>(
        std::find(csv[0].begin(), csv[0].end(), "rejeu") - csv[0].begin());
    ASSERT_LT(colonne, csv[0].size());
    std::map<std::pair<std::string, std::string>, std::string> rejeux;
    for (std::size_t i = 1; i < csv.size(); ++i)
        rejeux[{csv[i][0], csv[i][1]}] = csv[i][colonne];
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_file(fichier("entiere", "junit").c_str()));
    std::map<std::pair<std::string, std::string>, std::string> temps;
    for (const pugi::xml_node suite : junit.child("testsuites").children("testsuite"))
        for (const pugi::xml_node cas : suite.children("testcase"))
            temps[{cas.attribute("classname").value(), cas.attribute("name").value()}] =
                cas.attribute("time").value();
    long findings = 0;
    for (const json& r : j.at("resultats")) {
        if (!r.at("eleve").is_string()) continue;
        const std::string eleve = r.at("eleve").get<std::string>();
        if (eleve.starts_with("=")) continue;  // a formula, made text in the CSV
        for (const auto& [exercice, p] : r.at("exercices").items()) {
            const std::pair<std::string, std::string> paire(eleve, exercice);
            EXPECT_EQ(temps[paire], comparer::enSecondes(p.at("duree").get<double>()))
                << eleve << " " << exercice;
            const json& d = p.at("difference");
            if (d.is_null()) continue;
            ++findings;
            EXPECT_EQ(d.at("rang").get<long>(),
                      p.at("cas_fixes").get<long>() + p.at("essais").get<long>());
            EXPECT_EQ(rejeux[paire],
                      comparer::lisibleDansUnePage(d.at("rejeu").get<std::string>()));
        }
    }
    EXPECT_GE(findings, 3);
}

TEST_F(Classe, LeMemeResultatPourToutNombreDeTravaux) {
    const Issue seul = noter({"--travaux", "1"}, "seul");
    EXPECT_EQ(seul.statut, 1);
    EXPECT_EQ(seul.sortie, entiere_->sortie);
    EXPECT_EQ(sansLesTemps(json::parse(lire(fichier("seul", "json")))),
              sansLesTemps(json::parse(lire(fichier("entiere", "json")))));
}

// The same seed gives the same reports whatever the load: three gradings
// at once, each loading the machine for the others, write the grid, the
// failures' reports and the JSON of the fixture's grading, times aside.
TEST_F(Classe, LesMemesRapportsSousCharge) {
    std::vector<pid_t> charges;
    for (int k = 0; k < 3; ++k) {
        const std::string nom = "charge" + std::to_string(k);
        const int sortie = open((ICI + "/" + nom + ".sortie").c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(sortie, 0);
        std::vector<std::string> mots = {
            programme("comparer"), "--classe", CLASSE, "--essais", "10", "--json",
            fichier(nom, "json")};
#ifdef SOUS_SANITISEUR
        // As the fixture's grading: sanitized programs start under no
        // address-space limit.
        mots.insert(mots.end(), {"--memoire", "0"});
#endif
        charges.push_back(lanceur::demarrer(mots, -1, sortie, -1));
        close(sortie);
        ASSERT_GT(charges.back(), 0);
    }
    for (const pid_t pid : charges) waitpid(pid, nullptr, 0);
    for (int k = 0; k < 3; ++k) {
        const std::string nom = "charge" + std::to_string(k);
        EXPECT_EQ(lire(ICI + "/" + nom + ".sortie"), entiere_->sortie) << nom;
        EXPECT_EQ(sansLesTemps(json::parse(lire(fichier(nom, "json")))),
                  sansLesTemps(json::parse(lire(fichier("entiere", "json")))))
            << nom;
    }
}

// Two comparers that are each pid 1 of a PID namespace of their own (two
// containers), grading one class at once, give the same verdicts and
// limits as one alone: a solution that needs 12 processes at a time is ok
// in each, under a cgroup of its own where there is one.
TEST(ClassePid1, DeuxConteneursCommeUnSeul) {
    // As another user, comparer would be root of a user namespace, with no
    // uids for its candidates and no cgroup to name.
    if (geteuid() != 0) GTEST_SKIP() << "only root makes the containers' cgroups";
    if (!pid1Possible()) GTEST_SKIP() << "no PID namespace can be made here";
    const std::string classe = ICI + "/conteneurs";
    fs::create_directories(classe + "/e");
    appel::copierCommeUnEleve(programme("digitloop"), classe + "/e/modele");
    ecrire(classe + "/e/digitloop.c",
           "#include <stdlib.h>\n#include <sys/wait.h>\n#include <unistd.h>\n"
           "int main(int argc, char** argv) {\n"
           "    (void)argc;\n"
           "    for (int i = 0; i < 11; ++i) {\n"
           "        const pid_t p = fork();\n"
           "        if (p < 0) abort();\n"
           "        if (p == 0) { usleep(20000); _exit(0); }\n"
           "    }\n"
           "    while (wait(NULL) > 0) {}\n"
           "    execv(\"./modele\", argv);\n"
           "    abort();\n"
           "}\n");
    fs::permissions(classe, fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    const auto commande = [&](const std::string& rapport) {
        std::vector<std::string> mots = enPid1(true);
        mots.insert(mots.end(), {programme("comparer"), "--classe", classe, "--essais",
                                 "5", "--sans-isolement", "--json", rapport});
#ifdef SOUS_SANITISEUR
        // The learner's copy of a sanitized program starts under no
        // address-space limit.
        mots.insert(mots.end(), {"--memoire", "0"});
#endif
        return mots;
    };
    const int nul = open("/dev/null", O_WRONLY | O_CLOEXEC);  // the grids
    const pid_t seul = lanceur::demarrer(commande(ICI + "/seul.json"), -1, nul);
    ASSERT_GT(seul, 0);
    int etat = 0;
    ASSERT_EQ(waitpid(seul, &etat, 0), seul);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    const pid_t a = lanceur::demarrer(commande(ICI + "/a.json"), -1, nul);
    const pid_t b = lanceur::demarrer(commande(ICI + "/b.json"), -1, nul);
    close(nul);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (const pid_t p : {a, b}) {
        ASSERT_EQ(waitpid(p, &etat, 0), p);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    }
    const json attendu = sansLesTemps(json::parse(lire(ICI + "/seul.json")));
    EXPECT_EQ(sansLesTemps(json::parse(lire(ICI + "/a.json"))), attendu);
    EXPECT_EQ(sansLesTemps(json::parse(lire(ICI + "/b.json"))), attendu);
    fs::remove_all(ICI);
}

// comparer as pid 1 of a namespace whose /proc is the machine's finds
// other processes there than those it names: it says so, status 3, and
// runs nothing.
TEST(ClassePid1, SansSonProcRienNeTourne) {
    if (!pid1Possible()) GTEST_SKIP() << "no PID namespace can be made here";
    std::vector<std::string> mots = enPid1(false);
    mots.insert(mots.end(),
                {programme("comparer"), "digitloop", "--essais", "0", "--", "/bin/true"});
    lanceur::Demande d;
    d.commande = mots;
    d.limites.delai = std::chrono::seconds(30);
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_EQ(r.statut, 3) << r.erreur;
    EXPECT_EQ(r.sortie, "");
    EXPECT_TRUE(
        r.erreur.starts_with("comparer: /proc n'est pas celui de l'espace de PID de "
                             "comparer (comparer y est le n° 1, /proc/self est le n° "))
        << r.erreur;
}

// Learners are sorted as a French reader expects, by a collation: Élodie
// among the E, the accents and the case second (a lower-case name before
// the same in capitals); names that it ties, by their bytes.
TEST(ClasseOrdre, CommeUnLecteurFrancais) {
    const std::string classe = ICI + "/ordre";
    for (const char* nom : {"Zoé", "Eve", "alice", "Élodie", "Emma", "Bob", "bob"})
        fs::create_directories(classe + "/" + nom);
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    std::vector<std::string> ordre;
    std::istringstream lignes(r.sortie);
    std::string entete;
    std::getline(lignes, entete);
    for (std::string ligne; std::getline(lignes, ligne) && !ligne.starts_with("réussis");)
        ordre.push_back(ligne.substr(0, ligne.find(' ')));
    EXPECT_EQ(ordre, (std::vector<std::string>{"alice", "bob", "Bob", "Élodie", "Emma",
                                               "Eve", "Zoé"}))
        << r.sortie;
    fs::remove_all(classe);
}

// A stop signal ends comparer promptly at any point of a large class, the
// start of its runners and its compilers included: 300
// learners' sources (each run lasts its time limit), SIGINT or SIGTERM after 0.1,
// 0.5 and 1.5 s.
TEST(ClasseSignal, FinitEnMoinsDUneSecondeAToutMoment) {
    const std::string classe = ICI + "/grande";
    for (int n = 0; n < 300; ++n) {
        const std::string eleve = classe + "/eleve-" + std::to_string(n);
        fs::create_directories(eleve);
        ecrire(eleve + "/digitloop.c",
               "#include <unistd.h>\nint main(void) { sleep(3); return 0; }\n");
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const int apres : {100, 500, 1500}) {
            const pid_t pid = lanceur::demarrer(
                {programme("comparer"), "--classe", classe, "--essais", "10"}, -1, -1);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(apres));
            kill(pid, signal);
            const auto envoye = std::chrono::steady_clock::now();
            int etat = 0;
            pid_t fini = 0;
            while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 &&
                   std::chrono::steady_clock::now() - envoye < std::chrono::seconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto duree = std::chrono::steady_clock::now() - envoye;
            if (fini != pid) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            ASSERT_EQ(fini, pid) << "comparer did not end";
            EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal)
                << sigabbrev_np(signal) << " after " << apres << " ms: " << etat;
            EXPECT_LT(duree, BORNE_D_UN_SIGNAL)
                << sigabbrev_np(signal) << " after " << apres << " ms";
        }
    }
    fs::remove_all(ICI);
}

TEST_P(ClasseSignalDansUneFifo, FinitParLeSignal) {
    const std::string classe = ICI + "/fifo-" + GetParam().nom;
    fs::create_directories(classe + "/e");
    ecrire(classe + "/e/digitloop.py", "print(1)\n");
    const std::string fifo = ICI + "/fifo-" + GetParam().nom + ".json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> commande = {programme("comparer")};
    for (const std::string& mot : GetParam().arguments(fifo, classe))
        commande.push_back(mot);
    const pid_t pid = lanceur::demarrer(commande, -1, -1);
    ASSERT_GT(pid, 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!attendDansOpenat(pid) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(attendDansOpenat(pid)) << "comparer never waited on the FIFO";
    kill(pid, SIGTERM);
    int etat = 0;
    pid_t fini = 0;
    while ((fini = waitpid(pid, &etat, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (fini != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_EQ(fini, pid) << "comparer did not end";
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGTERM) << etat;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(
    Fifos, ClasseSignalDansUneFifo,
    testing::Values(FifoBloquee{"Rapport",
                                [](const std::string& fifo, const std::string& classe) {
                                    return std::vector<std::string>{"--classe", classe,
                                                                    "--essais", "0",
                                                                    "--json",   fifo};
                                }},
                    FifoBloquee{"Part",
                                [](const std::string& fifo, const std::string&) {
                                    return std::vector<std::string>{"--fusionner", fifo};
                                }}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A solution that never ends is "délai" in the grid, a failure in JUnit.
TEST(ClasseDelai, UneSolutionSansFin) {
    const std::string classe = ICI + "/lente";
    fs::create_directories(classe + "/lent");
    ecrire(classe + "/lent/digitloop.py", "while True:\n    pass\n");
    const std::string junit = ICI + "/lente.junit";
    const Issue r = comparer(
        {"--classe", classe, "--essais", "0", "--delai", "300", "--junit", junit});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(
        r.sortie.find("lent     absent       absent     absent     absent    délai"),
        std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("candidat : arrêté après le délai de 300 ms"),
              std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(junit.c_str()));
    EXPECT_STREQ(doc.select_node("//testcase[@name='digitloop']/failure")
                     .node()
                     .attribute("type")
                     .value(),
                 "délai");
    fs::remove_all(ICI);
}

// A solution that stops at the time limit on every input fails every input
// that the class shares, and its time-outs there, its own being confirmed
// already, are not each made again. Its runs are counted by the marks it
// leaves (outside the sandbox, a byte each in a file of the test's that
// every uid may write, since what a run makes is removed after it): two for its
// finding (the run, then with three times the limit, as it sleeps rather
// than computes), those of its shrinking, then one for each input of the
// others.
TEST(ClasseDelai, LesEntreesCommunesNeRefontPasChaqueDelai) {
    const std::string classe = ICI + "/lente";
    // In /tmp, which the candidates' uid reaches whatever the folders above
    // the build.
    const std::string marques =
        (fs::temp_directory_path() / ("marques-des-delais-" + std::to_string(getpid())))
            .string();
    fs::create_directories(classe + "/lent");
    ecrire(marques, "");
    chmod(marques.c_str(), 0666);
    ecrire(classe + "/lent/digitloop.py",
           "import time\nopen('" + marques + "', 'a').write('x')\ntime.sleep(100)\n");
    for (const char* chiffre : {"1", "2", "3"}) {
        const std::string eleve = classe + "/f" + chiffre;
        fs::create_directories(eleve);
        ecrire(eleve + "/digitloop.py",
               pythonQuiLance("digitloop", std::string("if b'") + chiffre +
                                               "' in entree:\n    print('faux')\n"
                                               "    sys.exit(0)\n"));
    }
    // One worker: no run of its fixed cases beyond its finding is made.
    const Issue r =
        comparer({"--classe", classe, "--essais", "0", "--delai", "300", "--travaux", "1",
                  "--sans-isolement", "--json", ICI + "/lente.json"});
    ASSERT_EQ(r.statut, 1) << r.erreur;
    const json j = json::parse(lire(ICI + "/lente.json"));
    const json& table = j.at("communes").at("digitloop");
    // The three inputs of the others, then its own, which it alone fails.
    ASSERT_EQ(table.size(), 4U) << table;
    EXPECT_EQ(table[3].at("eleves"), json({"lent"}));
    for (const json& ligne : table) {
        const auto eleves = ligne.at("eleves").get<std::vector<std::string>>();
        EXPECT_NE(std::find(eleves.begin(), eleves.end(), "lent"), eleves.end()) << ligne;
    }
    long reduction = -1;
    for (const json& e : j.at("resultats"))
        if (e.at("eleve") == "lent")
            reduction = e.at("exercices")
                            .at("digitloop")
                            .at("difference")
                            .at("executions_de_reduction")
                            .get<long>();
    EXPECT_EQ(static_cast<long>(lire(marques).size()), 2 + reduction + 3);
    fs::remove(marques);
    fs::remove_all(ICI);
}

// An assignment: only the exercises named, in comparer's order whatever the
// order given; every learner listed, one who handed in none of them with
// nothing handed in; the same in its JSON, its gradebook and its shares'
// merge.
TEST_F(Classe, UnDevoirNeNoteQueSesExercices) {
    const Issue r = noter({"--exercices", "digitloop,runexpand"}, "devoir");
    EXPECT_EQ(r.statut, 1) << r.erreur;
    const std::string entete = r.sortie.substr(0, r.sortie.find('\n'));
    EXPECT_TRUE(
        std::regex_match(entete, std::regex("élève +runexpand +digitloop +réussis")))
        << entete;
    EXPECT_NE(r.sortie.find("comparer : 7 élèves, 14 paires : "), std::string::npos)
        << r.sortie;
    const json j = json::parse(lire(fichier("devoir", "json")));
    EXPECT_EQ(j.at("exercices"), json({"runexpand", "digitloop"}));
    EXPECT_EQ(j.at("resultats").size(), 7U);
    EXPECT_EQ(
        lire(fichier("devoir", "notes"))
            .rfind(
                "\xef\xbb\xbf\xc3\xa9l\xc3\xa8ve;runexpand;digitloop;r\xc3\xa9ussis\r\n",
                0),
        0U);
    // In two shares, merged: the whole assignment's grid.
    for (const char* part : {"1/2", "2/2"})
        noter({"--exercices", "runexpand,digitloop", "--tranche", part},
              std::string("devoir") + part[0]);
    const Issue fusion = comparer({"--fusionner", fichier("devoir1", "json"),
                                   fichier("devoir2", "json"), "--classe", CLASSE});
    EXPECT_EQ(fusion.statut, 1) << fusion.erreur;
    EXPECT_EQ(fusion.sortie, r.sortie);
}

}  // namespace
