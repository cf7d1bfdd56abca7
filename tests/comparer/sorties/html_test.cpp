// The class's page, in a real browser.
#include <set>

#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

TEST_F(Classe, LaPageDansUnVraiNavigateur) {
    const std::string navigateur = chromium();
    if (navigateur.empty())
        GTEST_SKIP() << "chromium n'est pas installé : page non vérifiée";
    const lanceur::Resultat r =
        domDansChromium(navigateur, fichier("entiere", "html"), ICI + "/profil");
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

// The page to file, from the DOM that Chromium made of it: on top the class,
// when and by what it was graded and the grid's counts; each verdict in a
// colour of its own; a bar per exercise drawn in the page; the ok pairs
// folded, the others open; the limits under their own heading.
TEST_F(Classe, LaPageAClasserDansUnVraiNavigateur) {
    const std::string navigateur = chromium();
    if (navigateur.empty())
        GTEST_SKIP() << "chromium n'est pas installé : page non vérifiée";
    const lanceur::Resultat r = domDansChromium(navigateur, fichier("entiere", "html"),
                                                ICI + "/profil-a-classer");
    ASSERT_EQ(r.statut, 0) << "chromium ne démarre pas : " << r.erreur;
    const std::string& dom = r.sortie;
    // The counts line of the text grid, word for word.
    std::smatch comptes;
    ASSERT_TRUE(std::regex_search(entiere_->sortie, comptes,
                                  std::regex("\ncomparer : ([^\n]*paires[^\n]*)\n")));
    EXPECT_NE(dom.find("<p class=\"comptes\">" + comptes[1].str() + "</p>"),
              std::string::npos)
        << comptes[1];
    EXPECT_TRUE(std::regex_search(
        dom, std::regex("<p class=\"notee\">Notée le [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}"
                        "[+-][0-9]{2}:[0-9]{2} par comparer 1\\.")))
        << dom.substr(0, 2000);
    EXPECT_LT(dom.find("<p class=\"comptes\">"), dom.find("<table class=\"grille\""));
    EXPECT_GT(dom.find("<h2>Limites</h2>"), dom.find("<table class=\"grille\""));
    // Each verdict's own background, none shared.
    std::set<std::string> fonds;
    for (const char* classe :
         {"ok", "faux", "delai", "compile", "demarre", "copie", "absent"}) {
        std::smatch fond;
        ASSERT_TRUE(std::regex_search(
            dom, fond,
            std::regex("\\." + std::string(classe) + " \\{ background: (#[0-9a-f]+)")))
            << classe;
        EXPECT_TRUE(fonds.insert(fond[1].str()).second) << classe << " " << fond[1];
    }
    // One bar per exercise, a segment per verdict that it has.
    EXPECT_EQ(occurrences(dom, "<svg class=\"barre\""), comparer::modeles().size());
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    // Folded: every ok pair; open: every other report.
    long ok = 0;
    long autres = 0;
    for (const auto& [nom, a] : attendus_) autres += a.echecs + a.erreurs;
    for (const auto& [nom, a] : attendus_)
        ok += static_cast<long>(comparer::modeles().size()) - a.echecs - a.erreurs -
              a.ignores;
    EXPECT_EQ(static_cast<long>(occurrences(dom, "<details class=\"ok\">")), ok);
    EXPECT_GE(static_cast<long>(occurrences(dom, " open=\"\"><summary>")), autres);
}

}  // namespace
