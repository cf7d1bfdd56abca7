// How a class's reports are written: whole or not at all, never through a
// link that a learner planted, beside a folder that took their path, and
// before a stdout that fails.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

// A report that cannot be written is the system failing the run: status 3
// and a line for it; every other report asked for is written all the same,
// and the grid too.
TEST_F(Classe, UnRapportQuOnNePeutEcrire) {
    const std::string csv = ICI + "/malgre-tout.csv";
    fs::remove(csv);
    const Issue r = comparer(
        {"--classe", CLASSE, "--essais", "0", "--junit", "/dev/full", "--csv", csv});
    EXPECT_EQ(r.statut, 3);
    EXPECT_EQ(r.erreur,
              "comparer: échec du système : écriture de « /dev/full » : No space left on "
              "device\n");
    EXPECT_EQ(r.sortie.rfind("élève ", 0), 0u) << r.sortie;
    EXPECT_EQ(lireCsv(lire(csv)).size(),
              1 + comparer::modeles().size() * attendus_.size());
}

// A folder made at a report's path during the run (by a learner, in a
// folder that every uid may write): the report is kept beside it, under a
// name that nothing had, which the line gives, and the grid is on stdout.
// Under root, the learner's folder is gone with its run, and the report is
// where it was asked for.
TEST(ClasseRapports, UnDossierALaPlaceDuRapportNeLePerdPas) {
    const std::string ouvert =
        (fs::temp_directory_path() / ("rapport-dossier-" + std::to_string(getpid())))
            .string();
    fs::remove_all(ouvert);
    fs::create_directories(ouvert);
    chmod(ouvert.c_str(), 0777);
    const std::string page = ouvert + "/classe.html";
    const std::string classe = ICI + "/dossier-au-rapport";
    fs::create_directories(classe + "/e");
    ecrire(
        classe + "/e/digitloop.py",
        "import os\nos.makedirs(" + json(page + "/pris").dump() + ", exist_ok=True)\n");
    const Issue r = comparer(
        {"--classe", classe, "--sans-isolement", "--essais", "0", "--html", page});
    EXPECT_EQ(r.sortie.rfind("élève ", 0), 0U) << r.sortie;
    if (geteuid() == 0) {
        EXPECT_EQ(r.statut, 1) << r.erreur;
        EXPECT_NE(lire(page).find("<!DOCTYPE html>"), std::string::npos);
    } else {
        EXPECT_EQ(r.statut, 3);
        EXPECT_EQ(r.erreur, "comparer: échec du système : écriture de « " + page +
                                " » : Is a directory ; rapport écrit à côté : « " + page +
                                ".1 »\n");
        EXPECT_NE(lire(page + ".1").find("<!DOCTYPE html>"), std::string::npos);
    }
    fs::remove_all(ouvert);
    fs::remove_all(ICI);
}

// The same, the folder made by another account: each report lost there is
// kept beside it, the first free name taken, nothing overwritten.
TEST(ClasseRapports, UnRapportACoteNEcraseRien) {
    const fs::path dossier = fs::path(ICI) / "a-cote";
    fs::remove_all(dossier);
    fs::create_directories(dossier / "r.json");
    std::vector<std::string> ailleurs(2);
    for (std::string& a : ailleurs)
        EXPECT_EQ(comparer::ecrireFichier((dossier / "r.json").string(), "{}", {}, a),
                  EISDIR);
    EXPECT_EQ(ailleurs, (std::vector<std::string>{(dossier / "r.json.1").string(),
                                                  (dossier / "r.json.2").string()}));
    EXPECT_EQ(lire((dossier / "r.json.2").string()), "{}");
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(dossier))
        restes.push_back(e.path().filename().string());
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{"r.json", "r.json.1", "r.json.2"}));
    fs::remove_all(ICI);
}

// A report on a full disk (a tmpfs of 1 MiB, 4 KiB of it left, in a mount
// namespace of the row's own: root only) is not written, and the old one
// stays whole: status 3 and one line, the old report read back after.
TEST_F(Classe, UnDisquePleinLaisseLAncienRapportEntier) {
    if (geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root here";
    const std::string disque = ICI + "/disque-plein";
    fs::create_directories(disque);
    // Asked for by its path, then through a link of the caller's, which is
    // not written through: its target is replaced as the report would be.
    for (const std::string& demande : {disque + "/r.json", disque + "/lien.json"}) {
        const std::string script =
            "mount -t tmpfs -o size=1m none \"$0\" && printf ancien > \"$0/r.json\" && "
            "ln -s r.json \"$0/lien.json\" && head -c 1044480 /dev/zero > \"$0/plein\"; "
            "\"$@\" > /dev/null; s=$?; cat \"$0/r.json\"; exit $s";
        const lanceur::Resultat r =
            dansUnMontagePrive(script, {disque, programme("comparer"), "--classe", CLASSE,
                                        "--essais", "0", "--json", demande});
        EXPECT_EQ(r.statut, 3) << r.erreur;
        EXPECT_EQ(r.erreur, "comparer: échec du système : écriture de « " + demande +
                                " » : No space left on device\n");
        EXPECT_EQ(r.sortie, "ancien") << demande;
    }
}

// A stdout that fails (a full disk) ends the run with status 3, and the
// reports asked for are written before it, whatever the grid's size: a
// class whose grid fills stdout's buffer (64 KiB) many times.
// A solution that floods its output: its report is the one-candidate
// report, but the JSON (and comparer's memory, and its runner's) keeps of
// the 64 MiB that it was allowed the model's length and 64 KiB more.
TEST(ClasseRapports, UneSolutionQuiInondeNeGardeQueLeDebut) {
    fs::remove_all(ICI);
    fs::create_directories(ICI + "/inonde/x");
    fs::copy_file(std::string(DOSSIER_CANDIDATS) + "/bavard",
                  ICI + "/inonde/x/digitloop");
    const Issue r = comparer(
        {"--classe", ICI + "/inonde", "--essais", "0", "--json", ICI + "/r.json"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("candidat : arrêté après plus de 64 Mio écrits"),
              std::string::npos)
        << r.sortie.substr(0, 3000);
    const json d = json::parse(lire(ICI + "/r.json"))
                       .at("resultats")[0]
                       .at("exercices")
                       .at("digitloop")
                       .at("difference");
    const std::size_t garde =
        d.at("modele").at("sortie").get<std::string>().size() + 65536;
    EXPECT_EQ(d.at("candidat").at("sortie").get<std::string>(), std::string(garde, 'x'));
    EXPECT_EQ(d.at("candidat").at("fin"), "plafond");
    fs::remove_all(ICI);
}

TEST(ClasseRapports, UneSortieStandardQuiEchoueNePerdPasLesRapports) {
    const std::string ici = ICI + "/sortie-pleine";
    const std::string classe = ici + "/classe";
    constexpr int ELEVES = 1200;
    for (int n = 0; n < ELEVES; ++n) {
        const std::string eleve = classe + "/eleve-" + std::to_string(n);
        fs::create_directories(eleve);
        fs::create_symlink(programme("digitloop"), eleve + "/digitloop");
    }
    const std::string enJson = ici + "/classe.json";
    const std::string csv = ici + "/classe.csv";
    lanceur::Demande d;
    d.commande = {programme("comparer"),
                  "--classe",
                  classe,
                  "--essais",
                  "0",
                  "--json",
                  enJson,
                  "--csv",
                  csv};
    d.fdSortie = open("/dev/full", O_WRONLY | O_CLOEXEC);
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    close(d.fdSortie);
    EXPECT_EQ(r.statut, 3) << r.erreur;
    EXPECT_EQ(r.erreur, "comparer: erreur d'écriture : No space left on device\n");
    EXPECT_EQ(json::parse(lire(enJson)).at("resultats").size(), std::size_t{ELEVES});
    EXPECT_EQ(lireCsv(lire(csv)).size(), 1 + comparer::modeles().size() * ELEVES);
    fs::remove_all(ici);
}

// A learner who puts a link at a report's path, in a folder that anyone may
// write (as a working folder may be), does not make comparer write through
// it: the link is replaced by the report, and the file it pointed to stays
// as it was. A link that the teacher made before the run is written through.
TEST(ClasseRapports, UnLienPoseParUnEleveEstRemplaceCeluiDuProfSuivi) {
    // In /tmp, which the candidates' uid reaches whatever the folders above
    // the build.
    const std::string ouvert =
        (fs::temp_directory_path() / ("rapports-" + std::to_string(getpid()))).string();
    fs::remove_all(ouvert);
    fs::create_directories(ouvert);
    chmod(ouvert.c_str(), 0777);
    fs::create_directories(ICI);
    const std::string victime = ICI + "/victime";
    ecrire(victime, "intact\n");
    const std::string pose = ouvert + "/classe.json";
    const std::string vraie = ouvert + "/vraie.xml";
    const std::string lien = ouvert + "/lien.xml";
    fs::create_symlink(vraie, lien);
    const auto ici = [](const std::string& chemin) { return json(chemin).dump(); };
    const std::string classe = ICI + "/poseur";
    fs::create_directories(classe + "/e");
    // Its runs go side by side: the first to get there plants the link.
    ecrire(classe + "/e/digitloop.py",
           "import os\n"
           "try:\n"
           "    os.symlink(" +
               json(victime).dump() + ", " + ici(pose) +
               ")\n"
               "except FileExistsError:\n"
               "    pass\n"
               "print('fait')\n");
    const Issue r = comparer({"--classe", classe, "--sans-isolement", "--essais", "0",
                              "--json", pose, "--junit", lien});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("\"fait\\n\""), std::string::npos)
        << "the candidate did not run: " << r.sortie;
    EXPECT_EQ(lire(victime), "intact\n");
    EXPECT_FALSE(fs::is_symlink(pose));
    EXPECT_EQ(json::parse(lire(pose)).at("format"), "comparer-classe 2");
    EXPECT_EQ(fs::status(pose).permissions(), static_cast<fs::perms>(0644));
    EXPECT_TRUE(fs::is_symlink(lien));
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(vraie.c_str()));
    EXPECT_STREQ(doc.first_child().name(), "testsuites");
    fs::remove_all(ouvert);
    fs::remove_all(ICI);
}

// The report that a comparer was killed writing (here by SIGXFSZ, past a
// file size limit) is left under its temporary name; the next comparer
// that writes a report in that folder removes it, and leaves one that a
// living comparer holds (its lock taken here).
TEST(ClasseRapports, CeQuUnComparerTueEnEcrivantALaisseEstRetire) {
    const std::string classe = ICI + "/tue-en-ecrivant";
    const std::string rapports = ICI + "/tue-en-ecrivant-rapports";
    fs::create_directories(classe + "/e");
    fs::create_directories(rapports);
    ecrire(classe + "/e/digitloop.py", "print(1)\n");
    const pid_t pid = lanceur::demarrer(
        {"/usr/bin/prlimit", "--fsize=4096:4096", programme("comparer"), "--classe",
         classe, "--essais", "0", "--html", rapports + "/r.html"},
        -1, -1);
    ASSERT_GT(pid, 0);
    int etat = 0;
    ASSERT_EQ(waitpid(pid, &etat, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXFSZ) << etat;
    std::vector<std::string> laisses;
    for (const auto& e : fs::directory_iterator(rapports))
        laisses.push_back(e.path().filename().string());
    ASSERT_EQ(laisses.size(), 1U);
    EXPECT_EQ(laisses[0].rfind(".comparer-", 0), 0U) << laisses[0];
    const std::string tenu = rapports + "/.comparer-TENU00";
    ecrire(tenu, "");
    const int verrou = open(tenu.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(verrou, LOCK_EX), 0);
    const Issue r =
        comparer({"--classe", classe, "--essais", "0", "--html", rapports + "/r.html"});
    close(verrou);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(rapports))
        restes.push_back(e.path().filename().string());
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{".comparer-TENU00", "r.html"}));
    fs::remove_all(ICI);
}

}  // namespace
