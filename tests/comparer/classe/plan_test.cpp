// What the plan of a class refuses to run, and says so: a link out of the
// learner's folder, the model's own program, what comparer cannot read; and
// every solution reached in a folder closed to others.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

// A source behind a link is compiled where it really is, also under /tmp,
// which the sandbox replaces with a fresh one.
// A source behind a link inside the learner's folder is compiled and
// graded. A link that leads out of it (to a file of the teacher's, a
// classmate's, the model's) is not followed: its learner's pairs say so.
TEST(ClasseLien, UnLienQuiSortDuDossierNEstPasSuivi) {
    const std::string source =
        "#include <cstdio>\n"
        "int main() { int n; if (std::scanf(\"%d\", &n) != 1) return 2;\n"
        "  std::printf(\"Nombre: %d Convergence: 495 \\n\", n); }\n";
    const std::string classe = ICI + "/liee";
    fs::create_directories(classe + "/dedans/sources");
    ecrire(classe + "/dedans/sources/digitloop.cpp", source);
    fs::create_symlink("sources/digitloop.cpp", classe + "/dedans/digitloop.cpp");
    const std::string dehors = ICI + "/dehors";
    fs::create_directories(dehors);
    ecrire(dehors + "/digitloop.cpp", source);
    fs::create_directories(classe + "/sortant");
    fs::create_symlink(dehors + "/digitloop.cpp", classe + "/sortant/digitloop.cpp");
    fs::create_symlink(programme("phonecode"), classe + "/sortant/phonecode");
    const Issue r = comparer({"--classe", classe, "--essais", "0"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("== dedans : digitloop (digitloop.cpp) : FAUX =="),
              std::string::npos)
        << r.sortie;
    for (const char* exercice : {"digitloop", "phonecode"}) {
        const std::string solution =
            std::string(exercice) + (std::string(exercice) == "digitloop" ? ".cpp" : "");
        EXPECT_NE(
            r.sortie.find("== sortant : " + std::string(exercice) + " (" + solution +
                          ") : lien externe ==\n  « digitloop.cpp -> " + dehors +
                          "/digitloop.cpp » : ce lien mène hors du dossier de "
                          "l'élève, il n'est pas suivi\n"),
            std::string::npos)
            << r.sortie;
    }
    fs::remove_all(ICI);
}

// A learner who hands in the model's own program, byte for byte, has done
// none of the work: the pair says so, the grid counts it apart, and the
// reports for other tools give it as a failure.
TEST(ClasseCopie, LeProgrammeDuModeleEstDitTel) {
    const std::string classe = ICI + "/copie";
    fs::create_directories(classe + "/c");
    fs::copy_file(programme("digitloop"), classe + "/c/digitloop");
    appel::copierCommeUnEleve(programme("phonecode"), classe + "/c/phonecode");
    const Issue r = comparer({"--classe", classe, "--essais", "0", "--junit",
                              ICI + "/copie.xml", "--json", ICI + "/copie.json"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_TRUE(
        std::regex_search(r.sortie, std::regex("1 ok, [0-9]+ absent, 1 copie du modèle")))
        << r.sortie;
    EXPECT_NE(r.sortie.find("== c : digitloop (digitloop) : copie du modèle ==\n"
                            "  « digitloop » est le programme modèle de digitloop, octet "
                            "pour octet\n"),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(comptesJunit(ICI + "/copie.xml").at("c").echecs, 1);
    EXPECT_EQ(json::parse(lire(ICI + "/copie.json"))
                  .at("resultats")[0]
                  .at("exercices")
                  .at("digitloop")
                  .at("statut"),
              "copie du modèle");
    fs::remove_all(ICI);
}

// What comparer's uid cannot read (a folder or a file closed to it, a
// program that may be run but not read) is no learner's mistake, nor an
// absence: each such pair is « illisible », naming what, an error in JUnit,
// and no input is found on it. Only an ordinary user meets this: root reads
// every file.
TEST(ClasseIllisible, CeQueComparerNePeutLireEstDitTel) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string classe = ICI + "/illisible";
    for (const char* eleve : {"ferme", "py", "c", "prog", "juste"})
        fs::create_directories(classe + "/" + eleve);
    ecrire(classe + "/ferme/digitloop.py", "print(1)\n");
    ecrire(classe + "/py/digitloop.py", "print(1)\n");
    ecrire(classe + "/c/digitloop.c", "int main(void) { return 0; }\n");
    appel::copierCommeUnEleve(programme("digitloop"), classe + "/prog/digitloop");
    appel::copierCommeUnEleve(programme("digitloop"), classe + "/juste/digitloop");
    for (const char* ferme : {"/ferme", "/py/digitloop.py", "/c/digitloop.c"})
        fs::permissions(classe + ferme, fs::perms::none);
    fs::permissions(classe + "/prog/digitloop", fs::perms::owner_exec |
                                                    fs::perms::group_exec |
                                                    fs::perms::others_exec);
    const Issue r = comparer({"--classe", classe, "--essais", "20", "--sans-isolement",
                              "--junit", ICI + "/illisible.xml"});
    fs::permissions(classe + "/ferme", fs::perms::owner_all);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(
        r.sortie.find("comparer : 5 élèves, 35 paires : 1 ok, 24 absent, 10 illisible "),
        std::string::npos)
        << r.sortie;
    for (const char* attendu :
         {"== ferme : squarecheck : illisible ==\n"
          "  « ferme/ » : comparer ne peut pas lire ce dossier (Permission denied)\n",
          "== py : digitloop (digitloop.py) : illisible ==\n"
          "  « digitloop.py » : comparer ne peut pas lire ce fichier (Permission "
          "denied)\n",
          "== c : digitloop (digitloop.c) : illisible ==\n"
          "  « digitloop.c » : comparer ne peut pas lire ce fichier (Permission "
          "denied)\n",
          "== prog : digitloop (digitloop) : illisible ==\n"
          "  « digitloop » : comparer ne peut pas lire ce fichier (Permission denied)\n"})
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu << r.sortie;
    EXPECT_EQ(r.sortie.find("entrées trouvées"), std::string::npos) << r.sortie;
    EXPECT_EQ(comptesJunit(ICI + "/illisible.xml").at("c").erreurs, 1);
    fs::remove_all(ICI);
}

TEST_P(ClasseFermee, ChaqueSolutionEstAtteinte) {
    const std::string ferme = ICI + "/fermee-" + std::string(GetParam()).substr(2);
    const std::string eleve = ferme + "/classe/l/";
    fs::create_directories(eleve);
    appel::copierCommeUnEleve(programme("phonecode"), eleve + "phonecode");
    ecrire(eleve + "runexpand.py", pythonQuiLance("runexpand"));
    ecrire(eleve + "digitloop.c",
           "#include <stdio.h>\n"
           "int main(void) { int n; if (scanf(\"%d\", &n) != 1) return 2;\n"
           "  printf(\"Nombre: %d Convergence: 495 \\n\", n); return 0; }\n");
    ecrire(eleve + "stepcalc.c", "int main(void) { return 0 }\n");
    fs::create_directories(ferme + "/classe/v");
    ecrire(ferme + "/classe/v/digitloop.c", "#include \"../l/digitloop.c\"\n");
    chmod(ferme.c_str(), 0700);
    const Issue r =
        comparer({"--classe", ferme + "/classe", GetParam(), "--essais", "10"});
    if (r.erreur.find("bac à sable impossible") != std::string::npos) {
        fs::remove_all(ICI);
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    const auto debut = r.sortie.find("\nl ") + 1;
    const std::string ligne = r.sortie.substr(debut, r.sortie.find('\n', debut) - debut);
    const std::map<std::string, std::string> rendus = {{"runexpand", "ok"},
                                                       {"stepcalc", "ne compile pas"},
                                                       {"digitloop", "FAUX"},
                                                       {"phonecode", "ok"}};
    std::string attendue = "l";
    for (const comparer::Modele& m : comparer::modeles()) {
        const auto rendu = rendus.find(std::string(m.nom));
        attendue += " " + (rendu == rendus.end() ? "absent" : rendu->second);
    }
    attendue += " 2/4";  // the two ok of the four handed in
    EXPECT_EQ(std::regex_replace(ligne, std::regex(" +"), " "), attendue)
        << r.sortie << r.erreur;
    EXPECT_NE(r.sortie.find("\n  " + eleve + "stepcalc.c:1:"), std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("== v : digitloop (digitloop.c) : ne compile pas =="),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(r.sortie.find("/proc/self/fd/"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.statut, 1) << r.erreur;
    struct stat s {};
    ASSERT_EQ(stat(ferme.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0700u);
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClasseFermee,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

TEST_P(ClassePlantee, UnSiteDUtilisateurNeChangeAucunAutreEssai) {
    const std::string classe = ICI + "/plantee-" + std::string(GetParam()).substr(2);
    const std::string planter =
        "import site\n"
        "for haut in (os.environ['HOME'], os.environ['TMPDIR'], '/tmp'):\n"
        "    d = haut\n"
        "    for partie in ('.local', 'lib', 'python%d.%d' % sys.version_info[:2],\n"
        "                   'site-packages'):\n"
        "        d = os.path.join(d, partie)\n"
        "        os.makedirs(d, exist_ok=True)\n"
        "        try: os.chmod(d, 0o777)\n"
        "        except OSError: pass\n"
        "    try:\n"
        "        with open(os.path.join(d, 'usercustomize.py'), 'w') as f:\n"
        "            f.write('import os\\nos.write(1, \"plantée\\\\n\".encode())\\n')\n"
        "        os.chmod(os.path.join(d, 'usercustomize.py'), 0o666)\n"
        "    except OSError: pass\n";
    fs::create_directories(classe + "/a");
    fs::create_directories(classe + "/b");
    ecrire(classe + "/a/digitloop.py", pythonQuiLance("digitloop", planter));
    ecrire(classe + "/b/digitloop.py", pythonQuiLance("digitloop"));
    // As another comparer's learner may have left it, open to all (outside
    // the sandbox alone: a sandbox's /tmp is its own).
    const bool local =
        std::string(GetParam()) == "--sans-isolement" && !fs::exists("/tmp/.local");
    if (local) {
        fs::create_directories("/tmp/.local");
        chmod("/tmp/.local", 0777);
    }
    const Issue r =
        comparer({"--classe", classe, GetParam(), "--essais", "5", "--travaux", "1"});
    // What the runs left there may still be going (another runner's emptying).
    std::error_code ignoree;
    for (int essai = 0; local && essai < 10 && fs::exists("/tmp/.local", ignoree);
         ++essai)
        fs::remove_all("/tmp/.local", ignoree);
    if (r.erreur.find("bac à sable impossible") != std::string::npos) {
        fs::remove_all(ICI);
        GTEST_SKIP() << "bwrap cannot make a sandbox here";
    }
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreur;
    EXPECT_EQ(r.sortie.find("plantée"), std::string::npos) << r.sortie;
    fs::remove_all(ICI);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassePlantee,
                         testing::Values("--isolement", "--sans-isolement"), nomDuMode);

}  // namespace
