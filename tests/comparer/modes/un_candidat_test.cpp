// comparer against the project's own programs, against candidates with one
// realistic fault each, and against candidates that misbehave.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/echec.hpp"
#include "comparer/comparer.hpp"
#include "comparer/ligne_de_commande/options.hpp"
#include "comparer/moteur/evaluation.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "fautifs.hpp"
#include "lanceur/groupe.hpp"
#include "lanceur/lanceur.hpp"
#include "processus.hpp"
#include "tests/comparer/appel.hpp"

namespace {

using appel::comparer;
using appel::Issue;

// comparer's seed when none is given, as its reports write it.
const std::string GRAINE = std::to_string(comparer::GRAINE_PAR_DEFAUT);

std::string candidat(const std::string& nom) {
    return std::string(DOSSIER_CANDIDATS) + "/" + nom;
}

// The report's words for the memory limit: under the sanitizers the runs
// get none.
#ifdef SOUS_SANITISEUR
constexpr const char* SOUS_SANITISEUR_TEXTE = "sans limite";
#else
constexpr const char* SOUS_SANITISEUR_TEXTE = "512 Mio par processus";
#endif

// The size of the input that the report gives, -1 when there is none.
long tailleRapportee(const std::string& rapport) {
    const std::string debut = "entrée la plus petite trouvée (";
    const auto ou = rapport.find(debut);
    if (ou == std::string::npos) return -1;
    return std::stol(rapport.substr(ou + debut.size()));
}

// The fixed cases that the model finds usable: its worked examples but those
// of status 2.
long casUtilisables(const std::string& nom) {
    const auto& exemples = comparer::trouverModele(nom)->exemples();
    return std::count_if(exemples.begin(), exemples.end(), [](const commun::Exemple& e) {
        return e.statut != commun::STATUT_ENTREE_INUTILISABLE;
    });
}

class ModeleContreLuiMeme : public testing::TestWithParam<comparer::Modele> {};

TEST_P(ModeleContreLuiMeme, ToutConcorde) {
    const std::string nom(GetParam().nom);
    const Issue r = comparer({nom, "--essais", "300", "--", programme(nom)});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie,
              "comparer : " + nom + " : " + std::to_string(casUtilisables(nom)) +
                  " cas fixes et 300 essais, tous identiques au modèle (graine " +
                  GRAINE + ")\n");
    EXPECT_EQ(r.erreur, "");
}

INSTANTIATE_TEST_SUITE_P(Comparer, ModeleContreLuiMeme,
                         testing::ValuesIn(comparer::modeles()),
                         [](const auto& cas) { return std::string(cas.param.nom); });

class CandidatFautif : public testing::TestWithParam<Fautif> {};

TEST_P(CandidatFautif, EstPrisAvecUneEntreeCourte) {
    const Fautif& f = GetParam();
    const Issue r =
        comparer({f.programme, "--essais", "300", "--", candidat(f.candidat)});
    EXPECT_EQ(r.statut, 1) << r.sortie;
    const long taille = tailleRapportee(r.sortie);
    EXPECT_GE(taille, f.plusPetite) << r.sortie;
    EXPECT_LE(taille, f.plusPetite + f.marge) << r.sortie;
    // A long input is replayed from the file that holds it whole.
    EXPECT_NE(r.sortie.find(taille > 400 ? " < " : "pour rejouer :\n  printf '"),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(r.erreur, "");
}

INSTANTIATE_TEST_SUITE_P(Comparer, CandidatFautif, testing::ValuesIn(FAUTIFS),
                         [](const auto& cas) { return std::string(cas.param.candidat); });

// --entrees writes each finding's input whole, where a short one is still
// replayed by printf, and a folder that cannot be made is the system's
// failure, after the report.
TEST(Comparer, LEntreeDansLeDossierDemande) {
    namespace fs = std::filesystem;
    const fs::path dossier =
        fs::temp_directory_path() / ("comparer-entrees-test-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    const Issue r = comparer({"digitloop", "--entrees", dossier.string(), "--json",
                              (dossier.string() + ".json"), "--",
                              candidat("digitloop_deux_chiffres")});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    const nlohmann::json j =
        nlohmann::json::parse(appel::lire(dossier.string() + ".json"));
    const std::string entree = j.at("resultats")[0]
                                   .at("exercices")
                                   .at("digitloop")
                                   .at("difference")
                                   .at("entree")
                                   .get<std::string>();
    EXPECT_EQ(appel::lire((dossier / "digitloop.entree").string()), entree);
    EXPECT_NE(r.sortie.find("pour rejouer :\n  printf '"), std::string::npos) << r.sortie;
    fs::remove(dossier.string() + ".json");
    fs::remove_all(dossier);

    std::ofstream(dossier) << "un fichier, pas un dossier";
    const Issue perdue = comparer({"digitloop", "--entrees", dossier.string(), "--",
                                   candidat("digitloop_deux_chiffres")});
    EXPECT_EQ(perdue.statut, 3);
    EXPECT_NE(perdue.sortie.find("pour rejouer :"), std::string::npos);
    EXPECT_EQ(perdue.erreur, "comparer: échec du système : écriture de l'entrée « " +
                                 (dossier / "digitloop.entree").string() +
                                 " » : Not a directory\n");
    fs::remove(dossier);
}

// A crash that depends on where the stack lands (an overrun that crashes
// only past the stack's end) repeats: the runs keep their addresses fixed,
// and the same smallest input is shown at every grading, every run of it
// crashing.
TEST(Comparer, UnPlantageQuiDependDesAdressesSeRepete) {
    if (!lanceur::adressesFixesPossibles())
        GTEST_SKIP() << "cette machine refuse personality(ADDR_NO_RANDOMIZE)";
    std::vector<long> tailles;
    for (int k = 0; k < 2; ++k) {
        const Issue r = comparer(
            {"squarecheck", "--", candidat("pile_sans_borne"), programme("squarecheck")});
        ASSERT_EQ(r.statut, 1) << r.erreur;
        EXPECT_NE(r.sortie.find("candidat : tué par le signal 11 (SIGSEGV"),
                  std::string::npos)
            << r.sortie.substr(0, 3000);
        EXPECT_EQ(r.sortie.find("ne se montre pas à chaque fois"), std::string::npos)
            << r.sortie.substr(0, 3000);
        tailles.push_back(tailleRapportee(r.sortie));
    }
    EXPECT_GT(tailles[0], 256);
    EXPECT_EQ(tailles[0], tailles[1]);
}

// Every core busy, for as long as it lives.
class Charge {
  public:
    Charge() {
        const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned k = 0; k < coeurs; ++k)
            fils_.emplace_back([this] {
                while (!fin_) {
                }
            });
    }
    ~Charge() {
        fin_ = true;
        for (std::thread& f : fils_) f.join();
    }
    Charge(const Charge&) = delete;
    Charge& operator=(const Charge&) = delete;

  private:
    std::atomic<bool> fin_{false};
    std::vector<std::thread> fils_;
};

// A Python solution, some tens of milliseconds a run, wrong on any input
// longer than 60 bytes: its shrinking is ended by its runs, not by the
// clock, and made on every worker gives what one run after the other
// gives. Graded on one worker, then on all of them with every core busy,
// its report is the same, byte for byte.
TEST(Comparer, UnCandidatLentALeMemeRapportAChaqueCharge) {
    namespace fs = std::filesystem;
    const fs::path dossier =
        fs::temp_directory_path() / ("comparer-lent-" + std::to_string(getpid()));
    fs::create_directories(dossier);
    const std::string solution = (dossier / "sol.py").string();
    std::ofstream(solution)
        << "import subprocess, sys\n"
           "donnees = sys.stdin.buffer.read()\n"
           "r = subprocess.run([sys.argv[1]], input=donnees,\n"
           "                   capture_output=True, close_fds=False)\n"
           "sortie = r.stdout\n"
           "if len(donnees) > 60:\n"
           "    sortie = sortie.replace(b'Non', b'NON')\n"
           "sys.stdout.buffer.write(sortie)\n"
           "sys.exit(r.returncode)\n";
    const Issue seul = comparer({"squarecheck", "--travaux", "1", "--", "python3",
                                 solution, programme("squarecheck")});
    ASSERT_EQ(seul.statut, 1) << seul.erreur;
    EXPECT_EQ(tailleRapportee(seul.sortie), 61) << seul.sortie.substr(0, 600);
    EXPECT_EQ(seul.sortie.find("limite de temps"), std::string::npos);
    const Charge charge;
    const Issue charge1 =
        comparer({"squarecheck", "--", "python3", solution, programme("squarecheck")});
    EXPECT_EQ(charge1.sortie, seul.sortie);
    fs::remove_all(dossier);
}

TEST(Comparer, UnCandidatQuiNeFinitPasEstArreteAuDelai) {
    const auto debut = std::chrono::steady_clock::now();
    const Issue r = comparer({"digitloop", "--delai", "200", "--", candidat("boucle")});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("candidat : arrêté après le délai de 200 ms\n"),
              std::string::npos)
        << r.sortie;
    // The model's own time on that input, measured.
    EXPECT_NE(r.sortie.find("le modèle répond en "), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("un temps inconnu"), std::string::npos) << r.sortie;
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(30));
}

// The CPU time limit is the time limit too: a candidate that spends its CPU
// time on four threads, which reaches the limit of 2 s before the wall clock
// reaches 1500 ms, is over the time limit, not killed by a signal. One run
// at a time, so that its threads have the cores.
TEST(Comparer, LaLimiteDeTempsDeCalculEstLeDelai) {
    const Issue r = comparer({"digitloop", "--essais", "0", "--travaux", "1", "--delai",
                              "1500", "--", candidat("calcul_a_quatre_fils")});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_NE(r.sortie.find("le candidat dépasse le délai de 1500 ms"), std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("candidat : arrêté après le délai de 1500 ms\n"),
              std::string::npos)
        << r.sortie;
}

TEST(Comparer, UnCandidatQuiPlanteEstDit) {
    const Issue r = comparer({"phonecode", "--", candidat("plantage")});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("candidat : tué par le signal 6 (SIGABRT"), std::string::npos)
        << r.sortie;
}

TEST(Comparer, UnCandidatQuiEcritSansFinEstArrete) {
    const Issue r = comparer({"digitloop", "--", candidat("bavard")});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("candidat : arrêté après plus de 64 Mio écrits"),
              std::string::npos)
        << r.sortie.substr(0, 500);
}

#ifndef SOUS_SANITISEUR
// A limit under which the model itself cannot run is refused, with the
// least that works, which then runs (our sanitized model runs under none).
TEST(ComparerMemoire, UneLimiteTropPetitePourLeModeleEstRefusee) {
    const Issue r = comparer({"digitloop", "--memoire", "1", "--", "true"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        r.erreur, m,
        std::regex("comparer: --memoire 1 : trop peu pour le programme modèle de "
                   "digitloop lui-même, qui demande ([0-9]+) Mio au moins\n")))
        << r.erreur;
    const Issue assez = comparer({"digitloop", "--memoire", m[1].str(), "--essais", "0",
                                  "--", programme("digitloop")});
    EXPECT_EQ(assez.statut, 0) << assez.erreur;
}
#endif

// The model without its stderr: right wherever the input is usable, wrong
// only by the rule of this project that unusable input is told on stderr.
std::vector<std::string> modeleMuet(const std::string& nom) {
    return {"/bin/sh", "-c", "\"$0\" 2>/dev/null", programme(nom)};
}

TEST(Comparer, LEntreeInutilisableNEstEssayeeQueSurDemande) {
    std::vector<std::string> arguments = {"digitloop", "--essais", "50", "--"};
    for (const std::string& mot : modeleMuet("digitloop")) arguments.push_back(mot);
    const Issue sansDemande = comparer(arguments);
    EXPECT_EQ(sansDemande.statut, 0) << sansDemande.sortie;

    arguments.insert(arguments.begin() + 1, "--aussi-inutilisables");
    const Issue surDemande = comparer(arguments);
    EXPECT_EQ(surDemande.statut, 1) << surDemande.sortie;
    EXPECT_NE(surDemande.sortie.find("le candidat n'écrit rien sur sa sortie d'erreur"),
              std::string::npos)
        << surDemande.sortie;
}

TEST(Comparer, LeModeleAvecSaSortieDErreurConcordeAussiSurLEntreeInutilisable) {
    const Issue r = comparer({"digitloop", "--aussi-inutilisables", "--essais", "50",
                              "--", programme("digitloop")});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(
        r.sortie,
        "comparer : digitloop : " +
            std::to_string(comparer::trouverModele("digitloop")->exemples().size()) +
            " cas fixes et 50 essais, tous identiques au modèle (graine " + GRAINE +
            ")\n");
}

// Solutions each exact but for one mistake of the kind that small inputs
// never show, written around our own program (its path is their argument).
struct Apprenti {
    const char* nom;
    const char* programme;
    const char* candidat;
    std::vector<std::string> attendus;  // in the report
    long tailleMinimale;                // of the input reported
};

void PrintTo(const Apprenti& a, std::ostream* os) { *os << a.nom; }

class FauteDApprenti : public testing::TestWithParam<Apprenti> {};

TEST_P(FauteDApprenti, EstTrouveeEtMontree) {
    const Apprenti& a = GetParam();
    const Issue r = comparer({a.programme, "--essais", "300", "--", candidat(a.candidat),
                              programme(a.programme)});
    EXPECT_EQ(r.statut, 1) << r.sortie.substr(0, 3000);
    for (const std::string& attendu : a.attendus)
        EXPECT_NE(r.sortie.find(attendu), std::string::npos) << attendu << "\n"
                                                             << r.sortie.substr(0, 3000);
    EXPECT_GE(tailleRapportee(r.sortie), a.tailleMinimale) << r.sortie.substr(0, 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Comparer, FauteDApprenti,
    testing::Values(
        // Past 1,000 levels of a sorted run: 1,001 values at least.
        Apprenti{
            "ArbreRecursif",
            "treedriver",
            "treedriver_recursif",
            {"candidat : statut 1", "RecursionError: maximum recursion depth exceeded"},
            2000},
        Apprenti{"MotDeMilleOctets",
                 "runexpand",
                 "runexpand_tampon_court",
                 {"modèle : statut 1 ; candidat : statut 1"},
                 1000},
        Apprenti{"NulPourLaFin", "phonecode", "phonecode_nul", {"\\x00"}, 1},
        Apprenti{
            "NanSansSigne", "stepcalc", "stepcalc_nan", {"= -nan\\n\"", "= nan\\n\""}, 1},
        // Its reader fails where shrinking removes a blank ("8-1"); the
        // report keeps the printing mistake, where both statuses are 0.
        Apprenti{"ImpressionDeLArbre",
                 "treedriver",
                 "treedriver_impression",
                 {"modèle : statut 0 ; candidat : statut 0", "! candidat : \"(()"},
                 1}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A program whose output lines are all of one kind (runexpand's letters
// come from its input) lets the shrinker change them: a mistake on a 7,
// found in a long random trial, is shown on a short input.
TEST(ComparerReductionDUneSorte, UneLigneDontLesLettresViennentDeLEntree) {
    const Issue r = comparer({"runexpand", "--essais", "300", "--",
                              candidat("runexpand_sept"), programme("runexpand")});
    EXPECT_EQ(r.statut, 1) << r.sortie;
    EXPECT_EQ(r.sortie.find("cas fixe"), std::string::npos) << r.sortie;
    EXPECT_LE(tailleRapportee(r.sortie), 3) << r.sortie.substr(0, 2000);
}

// Solutions wrong only in how they read their input, each in one of the
// shapes that the generators draw (text or a sign glued after a number,
// thousands of digits, a number across a 4 KiB frontier of a line, an
// input past 32,767 bytes): each is found with the default trials, by a
// trial, since no fixed case holds those shapes.
struct Lecture {
    const char* nom;
    const char* programme;
    const char* candidat;
};

void PrintTo(const Lecture& l, std::ostream* os) { *os << l.nom; }

class LectureFautive : public testing::TestWithParam<Lecture> {};

TEST_P(LectureFautive, EstTrouveeAvecLesEssaisParDefaut) {
    const Lecture& l = GetParam();
    const Issue r =
        comparer({l.programme, "--", candidat(l.candidat), programme(l.programme)});
    EXPECT_EQ(r.statut, 1) << r.sortie.substr(0, 2000) << r.erreur;
    EXPECT_NE(r.sortie.find("(essai n° "), std::string::npos) << r.sortie.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Comparer, LectureFautive,
    testing::Values(Lecture{"TexteColle", "squarecheck", "squarecheck_texte_colle"},
                    Lecture{"SigneColle", "treedriver", "treedriver_signe_colle"},
                    Lecture{"MilliersDeChiffres", "normcheck",
                            "normcheck_trente_et_un_chiffres"},
                    Lecture{"ACheval4096", "squarecheck", "squarecheck_lignes_de_4096"},
                    Lecture{"PlusDe32767Octets", "runexpand", "runexpand_court"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A candidate wrong on its first run alone is FAUX, and its report is of
// that run, not of an agreeing one made again while shrinking.
TEST(ComparerEssais, UneFauteDUneSeuleFoisGardeSonRapport) {
    // The mark in a folder of the test's own, open to the candidates' uid:
    // what a run leaves at the top of /tmp is removed after it.
    const std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                          ("premiere-fois-" + std::to_string(getpid()));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directory(dossier);
    std::filesystem::permissions(dossier, std::filesystem::perms::all);
    const Issue r = comparer({"digitloop", "--sans-isolement", "--essais", "20", "--",
                              candidat("digitloop_premiere_fois"), programme("digitloop"),
                              dossier / "marque"});
    std::filesystem::remove_all(dossier);
    EXPECT_EQ(r.statut, 1) << r.sortie;
    EXPECT_NE(r.sortie.find("     ! candidat : \"Nombre: 0 Convergence: 1 \\n\""),
              std::string::npos)
        << r.sortie;
    EXPECT_EQ(r.sortie.find("identiques"), std::string::npos) << r.sortie;
}

// A mistake that no fixed case holds is found in a random trial, and the
// whole report is as a learner reads it.
TEST(ComparerEssais, UneFauteHorsDesCasFixesEstTrouveeParHasard) {
    const std::string commande = candidat("digitloop_cinq_chiffres");
    const Issue r = comparer(
        {"digitloop", "--sans-isolement", "--", commande, programme("digitloop")});
    EXPECT_EQ(r.statut, 1);
    // Which bound of memory holds depends on the machine: either is named,
    // with its processes: under root, as few as a solution needs where only
    // the limits of each process bound the memory.
    const std::string sansGroupe = geteuid() == 0 ? "8" : "64";
    const std::string sortie = std::regex_replace(
        r.sortie,
        std::regex(
            sansGroupe +
            " processus ; sans isolement(?:, sous votre propre uid)? ; sans cgroup : "
            "mémoire bornée par processus seulement|64 processus ; sans isolement(?:, "
            "sous votre propre uid)? ; cgroup de "
            "([0-9]+ Mio|mémoire sans limite) et [0-9]+ tâches pour toute l'exécution, "
            "exécutant compris"),
        "PROCESSUS ; sans isolement ; BORNE");
    EXPECT_EQ(
        sortie,
        "comparer : digitloop : le candidat diffère du modèle (essai n° 1 de la graine " +
            GRAINE +
            ")\n"
            "entrée la plus petite trouvée (5 octets, après 70 exécutions de réduction) "
            ":\n"
            "  \"10000\"\n"
            "sorties, ligne par ligne :\n"
            "   1 ! modèle   : \"Nombre: 10000 Convergence: 495 \\n\"\n"
            "     ! candidat : \"Nombre: 10000 Convergence: -1 \\n\"\n"
            "                                             ^ première différence (ligne "
            "1, "
            "octet 28)\n"
            "modèle : statut 0 ; candidat : statut 0\n"
            "limites de chaque exécution : délai 2000 ms, temps de calcul 2 s, mémoire " +
            std::string(SOUS_SANITISEUR_TEXTE) +
            ", pile 8 Mio, fichiers de 64 Mio au plus, 64 fichiers ouverts, "
            "PROCESSUS ; sans isolement ; BORNE ; environnement fixe\n"
            "pour rejouer :\n"
            "  printf '%b' '10000' | timeout -s KILL 2 " +
            appel::sansAlea() +
            "env -i "
            "'PATH=/usr/local/bin:/usr/bin:/bin' "
            "'LANG=C.UTF-8' 'LC_ALL=C.UTF-8' 'HOME=/tmp' 'TMPDIR=/tmp' "
            "'PYTHONNOUSERSITE=1' " +
            commande + " " + programme("digitloop") + "\n");
    EXPECT_EQ(r.erreur, "");
}

// The finding is the lowest-numbered run that differs, whatever finished
// first: runs of the fixed cases 352 (n° 1) and 495 (n° 2) end in another
// order than they started, with four workers.
TEST(ComparerEssais, LaDifferenceDuPlusPetitRangQuoiQuiFinisse) {
    const struct {
        const char* script;
        const char* trouvee;
    } cas[] = {
        // n° 1 agrees but ends last; n° 2 differs at once; the others
        // differ later, before n° 1 has ended.
        {"case $n in 352) sleep 0.6; echo 'Nombre: 352 Convergence: 495 ';; "
         "495) echo faux;; *) sleep 0.2; echo faux;; esac",
         "cas fixe n° 2 : « 495\\n »"},
        // n° 1 differs, but after n° 2 has.
        {"case $n in 352) sleep 0.4; echo faux;; *) echo faux;; esac",
         "cas fixe n° 1 : « 352 »"},
    };
    for (const auto& c : cas) {
        const Issue r =
            comparer({"digitloop", "--essais", "0", "--travaux", "4", "--", "/bin/sh",
                      "-c", std::string("read -r n; ") + c.script});
        EXPECT_EQ(r.statut, 1) << r.erreur;
        EXPECT_EQ(
            r.sortie.rfind("comparer : digitloop : le candidat diffère du modèle (" +
                               std::string(c.trouvee) + ")\n",
                           0),
            0u)
            << r.sortie;
    }
}

// The seed is used: another one finds it in another trial.
TEST(ComparerEssais, LaGraineChoisitLesEssais) {
    const Issue r =
        comparer({"digitloop", "--graine", "7", "--", candidat("digitloop_cinq_chiffres"),
                  programme("digitloop")});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("de la graine 7)"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("essai n° 1 de la graine"), std::string::npos) << r.sortie;
}

// The smallest time limit is a limit like any other.
TEST(ComparerEssais, UnDelaiDUneMilliseconde) {
    const Issue r = comparer(
        {"digitloop", "--delai", "1", "--essais", "3", "--", programme("digitloop")});
    EXPECT_NE(r.statut, 2) << r.erreur;
    EXPECT_EQ(r.erreur.find("valeur invalide"), std::string::npos) << r.erreur;
}

// A candidate whose output is right and whose status is not.
TEST(ComparerEssais, SeulLeStatutDiffere) {
    const Issue r = comparer(
        {"digitloop", "--", "/bin/sh", "-c", "\"$0\"; exit 1", programme("digitloop")});
    EXPECT_EQ(r.statut, 1);
    EXPECT_NE(r.sortie.find("sorties identiques (1 ligne)\n"
                            "modèle : statut 0 ; candidat : statut 1\n"
                            "  (sorties identiques : seule la fin diffère)\n"),
              std::string::npos)
        << r.sortie;
}

// Of a long stdout and a long stderr, the runner keeps only what a report
// shows and counts the rest: the report is the one that the whole output
// gives, its count of the candidate's lines after the difference and its
// count of stderr's bytes, with stderr's last line.
TEST(ComparerSortiesLongues, LeRapportCompteCeQuiNEstPasGarde) {
    const Issue r = comparer({"digitloop", "--essais", "0", "--", "/bin/sh", "-c",
                              "seq 1 200000; seq 1 300000 >&2; echo FIN >&2"});
    EXPECT_EQ(r.statut, 1) << r.erreur;
    std::size_t octets = 4;  // "FIN\n"
    for (int i = 1; i <= 300000; ++i) octets += std::to_string(i).size() + 1;
    EXPECT_NE(r.sortie.find(" du modèle, 199999 lignes du candidat)\n"),
              std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("sortie d'erreur du candidat (" + std::to_string(octets) +
                            " octets, ses 10 premières lignes et ses 10 dernières) :\n"
                            "  1\n"),
              std::string::npos)
        << r.sortie;
    EXPECT_NE(r.sortie.find("  299999\n  300000\n  FIN\n"), std::string::npos)
        << r.sortie;
}

// The cgroups that this process's comparer makes, by name: those below its
// own cgroup in the memory and pids hierarchies (v1) or in the unified one.
std::vector<std::filesystem::path> groupesDeComparer(pid_t pid) {
    namespace fs = std::filesystem;
    std::vector<fs::path> parents;
    std::istringstream lignes(appel::lire("/proc/self/cgroup"));
    for (std::string ligne; std::getline(lignes, ligne);) {
        const auto a = ligne.find(':');
        const auto b = ligne.find(':', a + 1);
        const std::string controleurs = ligne.substr(a + 1, b - a - 1);
        const std::string chemin = ligne.substr(b + 1);
        for (const char* c : {"memory", "pids"})
            if (controleurs == c)
                parents.push_back("/sys/fs/cgroup/" + controleurs + chemin);
        if (ligne.rfind("0::", 0) == 0) parents.push_back("/sys/fs/cgroup" + chemin);
    }
    const std::string debut = "comparer-" + std::to_string(pid) + "-";
    std::vector<fs::path> groupes;
    std::error_code e;
    for (const fs::path& parent : parents)
        for (auto i = fs::directory_iterator(parent, e);
             !e && i != fs::directory_iterator(); i.increment(e))
            if (i->path().filename().string().rfind(debut, 0) == 0)
                groupes.push_back(i->path());
    return groupes;
}

// The cgroups that a comparer killed by SIGKILL leaves are removed by the
// next comparer; one that a living process
// holds (made here) stays, and the new comparer's runs are still bounded.
TEST(ComparerGroupes, CeQuUnComparerTueALaisseEstRetire) {
    if (!lanceur::Groupe("comparer", 0, 64).enVigueur())
        GTEST_SKIP() << "no control group can be made here";
    const Descendance descendance;
    const pid_t pid = lanceur::demarrer(
        {programme("comparer"), "digitloop", "--essais", "5", "--", "/bin/sleep", "30"},
        -1, -1);
    ASSERT_GT(pid, 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (groupesDeComparer(pid).empty() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(groupesDeComparer(pid).empty()) << "the comparer made no group";
    ASSERT_TRUE(Descendance::tuer(pid));
    // Another comparer that starts meanwhile (on a busy machine) may have
    // removed them already, as the one below does.
    const lanceur::Groupe tenu("comparer", 0, 64);
    const auto tenus = groupesDeComparer(getpid());
    const Issue r =
        comparer({"digitloop", "--essais", "0", "--", programme("digitloop")});
    EXPECT_EQ(r.statut, 0) << r.erreur;
    EXPECT_EQ(groupesDeComparer(pid), std::vector<std::filesystem::path>{});
    EXPECT_EQ(groupesDeComparer(getpid()), tenus);
    const Issue limites = comparer({"digitloop", "--essais", "0", "--", "true"});
    EXPECT_NE(limites.sortie.find("cgroup de "), std::string::npos) << limites.sortie;
}

}  // namespace
