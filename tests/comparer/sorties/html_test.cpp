// The class's page, in a real browser.
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

TEST_F(Classe, LaPageDansUnVraiNavigateur) {
    const std::string navigateur = chromium();
    if (navigateur.empty())
        GTEST_SKIP() << "chromium n'est pas installé : page non vérifiée";
    const std::string profil = ICI + "/profil";
    lanceur::Demande d;
    d.commande = {navigateur,      "--headless",
                  "--disable-gpu", "--user-data-dir=" + profil,
                  "--dump-dom",    "file://" + fichier("entiere", "html")};
    if (geteuid() == 0) d.commande.insert(d.commande.begin() + 1, "--no-sandbox");
    d.limites.delai = DUREE_DES_TESTS;
    const lanceur::Resultat r = lanceur::executer(d);
    ASSERT_EQ(r.statut, 0) << "chromium ne démarre pas : " << r.erreur;
    const std::string& dom = r.sortie;
    // One row per learner, and the report of every pair but the absent
    // ones, whose cell says it all.
    EXPECT_EQ(occurrences(dom, "<tr class=\"eleve\">"), attendus_.size()) << dom;
    long absents = 0;
    for (const auto& [nom, a] : attendus_) absents += a.ignores;
    EXPECT_EQ(occurrences(dom, "<section class=\"paire\""),
              attendus_.size() * comparer::modeles().size() -
                  static_cast<std::size_t>(absents));
    // What each learner passed, and a line of what each exercise was passed
    // by: the exact learner all 7, the partial one 6 of its 6.
    EXPECT_NE(
        dom.find("<td class=\"total\">" + std::to_string(comparer::modeles().size()) +
                 "/" + std::to_string(comparer::modeles().size()) + "</td></tr>"),
        std::string::npos)
        << dom;
    EXPECT_NE(dom.find("<tr class=\"total\"><th scope=\"row\">réussis</th>"),
              std::string::npos);
    // The markup name is text in the rendered DOM: no element made of it.
    EXPECT_NE(dom.find("<th scope=\"row\">&lt;img src=x onerror=alert(1)&gt;</th>"),
              std::string::npos);
    EXPECT_EQ(dom.find("<img"), std::string::npos);
    // Each failing cell leads to its report.
    EXPECT_NE(dom.find("<td class=\"faux\"><a href=\"#paire-"), std::string::npos);
    // Its replay lines, as the page's text gives them, are the text report's.
    std::string texte = dom;
    for (const auto& [entite, caractere] :
         std::vector<std::pair<std::string, std::string>>{{"&lt;", "<"},
                                                          {"&gt;", ">"},
                                                          {"&quot;", "\""},
                                                          {"&#39;", "'"},
                                                          {"&amp;", "&"}})
        for (auto ou = texte.find(entite); ou != std::string::npos;
             ou = texte.find(entite, ou + caractere.size()))
            texte.replace(ou, entite.size(), caractere);
    EXPECT_EQ(rejeux(texte), rejeux(entiere_->sortie));
}

}  // namespace
