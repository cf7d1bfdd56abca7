// The inputs that a class shares: each finding tried on every other solution
// of its exercise.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

TEST_F(ClasseCommunes, TroisPartagentUneFauteEtDeuxUneAutre) {
    ASSERT_EQ(entiere_->statut, 1) << entiere_->erreur;
    const json j = json::parse(lire(fichier("entiere", "json")));
    const json& communes = j.at("communes");
    for (const auto& [exercice, table] : communes.items()) {
        if (exercice != "digitloop") {
            EXPECT_EQ(table, json::array()) << exercice;
        }
    }
    const json& table = communes.at("digitloop");
    ASSERT_EQ(table.size(), 2U) << table;
    // c fails the first input, which it did not find, and is named last
    // there too: the learners of a row are in the class's order.
    EXPECT_EQ(table[0].at("eleves"), json({"a1", "a2", "a3", "c"}));
    EXPECT_EQ(table[1].at("eleves"), json({"b1", "b2", "c"}));
    for (const json& ligne : table) {
        EXPECT_EQ(ligne.at("echouent"), ligne.at("eleves").size());
        EXPECT_EQ(ligne.at("essayees"), 7);
    }
    // Each row's input is the finding of each of its learners, and shows
    // the mistake it stands for.
    const std::string a = table[0].at("entree").get<std::string>();
    const std::string b = table[1].at("entree").get<std::string>();
    EXPECT_TRUE(a.find('\n') != std::string::npos && a.find('9') == std::string::npos)
        << a;
    EXPECT_TRUE(b.find('9') != std::string::npos && b.find('\n') == std::string::npos)
        << b;
    for (const json& r : j.at("resultats")) {
        const std::string eleve = r.at("eleve").get<std::string>();
        const json& d = r.at("exercices").at("digitloop").at("difference");
        if (eleve == "exacte") continue;
        EXPECT_EQ(d.at("entree").get<std::string>(), eleve[0] == 'a' ? a : b) << eleve;
    }
    // The grid says the same, between the counts and the reports.
    const std::string titre =
        "\n== entrées trouvées, chacune essayée sur toutes les solutions de son "
        "exercice ==\n";
    const std::string lignes = "digitloop : 4 sur 7 échouent sur " +
                               comparer::montrerAuTerminal(a) +
                               " : a1, a2, a3, c\ndigitloop : 3 sur 7 échouent sur " +
                               comparer::montrerAuTerminal(b) + " : b1, b2, c\n\n== a1 :";
    EXPECT_NE(
        entiere_->sortie.find(" (graine " + std::to_string(comparer::GRAINE_PAR_DEFAUT) +
                              ", 30 essais)\n" + titre + lignes),
        std::string::npos)
        << entiere_->sortie;
}

// --entrees writes each learner's finding in a folder of their own, named
// after them, and only the findings.
TEST_F(ClasseCommunes, LesEntreesDeChaqueEleve) {
    const std::string dossier = ICI + "/entrees";
    const Issue r = noter({"--entrees", dossier}, "entrees");
    ASSERT_EQ(r.statut, 1) << r.erreur;
    const json j = json::parse(lire(fichier("entrees", "json")));
    for (const json& resultat : j.at("resultats")) {
        const std::string eleve = resultat.at("eleve").get<std::string>();
        const std::string chemin = dossier + "/" + eleve + "/digitloop.entree";
        const json& d = resultat.at("exercices").at("digitloop").at("difference");
        if (eleve == "exacte") {
            EXPECT_FALSE(fs::exists(chemin)) << chemin;
        } else {
            EXPECT_EQ(lire(chemin), d.at("entree").get<std::string>()) << chemin;
        }
    }
}

// The page's table as a browser reads it: a row per input, the most failed
// first, with its count and its learners.
TEST_F(ClasseCommunes, LaTableDansUnVraiNavigateur) {
    const std::string navigateur = chromium();
    if (navigateur.empty())
        GTEST_SKIP() << "chromium n'est pas installé : page non vérifiée";
    const lanceur::Resultat r =
        domDansChromium(navigateur, fichier("entiere", "html"), ICI + "/profil");
    ASSERT_EQ(r.statut, 0) << "chromium ne démarre pas : " << r.erreur;
    // Each name a link to its pair's report, which is on the page.
    const std::regex ligne(
        "<tr><td><code>[^<]*</code></td><td>([0-9]+ sur [0-9]+)</td>"
        "<td>((?:[^<]|<a href=\"#paire-[0-9]+\">[^<]*</a>)*)</td></tr>");
    const std::regex lien("<a href=\"#(paire-[0-9]+)\">([^<]*)</a>");
    std::vector<std::string> lignes;
    for (auto it = std::sregex_iterator(r.sortie.begin(), r.sortie.end(), ligne);
         it != std::sregex_iterator(); ++it) {
        const std::string noms = (*it)[2].str();
        for (auto l = std::sregex_iterator(noms.begin(), noms.end(), lien);
             l != std::sregex_iterator(); ++l)
            EXPECT_NE(r.sortie.find("id=\"" + (*l)[1].str() + "\""), std::string::npos)
                << (*l)[0];
        lignes.push_back((*it)[1].str() + " : " + std::regex_replace(noms, lien, "$2"));
    }
    EXPECT_EQ(lignes, (std::vector<std::string>{"4 sur 7 : a1, a2, a3, c",
                                                "3 sur 7 : b1, b2, c"}))
        << r.sortie;
    EXPECT_EQ(occurrences(r.sortie, "<caption>digitloop</caption>"), 1U);
}

// A share sees only its own findings; the merge seeks what the class
// shares when it is given the class, and says so when it is not.
TEST_F(ClasseCommunes, LaFusionLesChercheDansLaClasse) {
    for (const char* part : {"1/2", "2/2"}) {
        const Issue r = noter({"--tranche", part}, std::string("part") + part[0]);
        ASSERT_EQ(r.statut, 1) << r.erreur;
        EXPECT_TRUE(json::parse(lire(fichier(std::string("part") + part[0], "json")))
                        .at("communes")
                        .is_null());
    }
    const std::vector<std::string> parts = {"--fusionner", fichier("part1", "json"),
                                            fichier("part2", "json")};
    std::vector<std::string> avec = parts;
    avec.insert(avec.end(), {"--classe", DOSSIER, "--json", fichier("fusion", "json")});
    const Issue r = comparer(avec);
    EXPECT_EQ(r.statut, 1) << r.erreur;
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.sortie, entiere_->sortie);
    EXPECT_EQ(json::parse(lire(fichier("fusion", "json"))).at("communes"),
              json::parse(lire(fichier("entiere", "json"))).at("communes"));

    std::vector<std::string> sans = parts;
    sans.insert(sans.end(), {"--json", fichier("sans", "json")});
    const Issue s = comparer(sans);
    EXPECT_EQ(s.statut, 1);
    EXPECT_EQ(s.erreur,
              "comparer: sans --classe DOSSIER, la fusion ne cherche pas les entrées "
              "communes aux solutions\n");
    EXPECT_EQ(s.sortie.find("== entrées trouvées"), std::string::npos);
    EXPECT_TRUE(json::parse(lire(fichier("sans", "json"))).at("communes").is_null());

    // Another class, or other limits, than the shares': refused.
    std::vector<std::string> autre = parts;
    autre.insert(autre.end(), {"--classe", CLASSE});
    EXPECT_EQ(comparer(autre).statut, 2);
    std::vector<std::string> limites = parts;
    limites.insert(limites.end(), {"--classe", DOSSIER, "--delai", "1999"});
    const Issue l = comparer(limites);
    EXPECT_EQ(l.statut, 2);
    EXPECT_NE(l.erreur.find("les limites de la fusion ne sont pas celles des parts"),
              std::string::npos)
        << l.erreur;

    // Shares of a larger largest trial, which their limits line names: the
    // merge is given it too.
    for (const char* part : {"1/2", "2/2"})
        noter({"--tranche", part, "--taille-max", "90000"},
              std::string("grande") + part[0]);
    const Issue g =
        comparer({"--fusionner", fichier("grande1", "json"), fichier("grande2", "json"),
                  "--classe", DOSSIER, "--taille-max", "90000"});
    EXPECT_EQ(g.statut, 1) << g.erreur;
    EXPECT_NE(g.sortie.find("== entrées trouvées"), std::string::npos);
}

}  // namespace
