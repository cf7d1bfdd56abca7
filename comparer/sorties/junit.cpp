/*
 * Builds a JUnit document in memory with pugixml and returns it as text. enJunit cuts the results
 * into runs of one learner; each run becomes a testsuite, with its counts from one Totaux and its
 * testcases from cas, while a second Totaux sums the whole class for the root. Totaux::ajouter and
 * cas sort the verdicts into failures, errors and skips separately, so a verdict must be given the
 * same class in both.
 */
#include "comparer/sorties/junit.hpp"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// Attributes and text that any learner's bytes may be: made valid UTF-8
// that XML 1.0 can hold, then escaped by the library.
void attribut(pugi::xml_node n, const char* nom, const std::string& valeur) {
    // pugixml copies the value, so the temporary string may end with this statement.
    n.append_attribute(nom).set_value(lisibleDansUnePage(valeur).c_str());
}

// Passes have no counter: they are what remains of tests. The verdicts ok, faux, delai, illisible
// and absent give 5 tests, 2 failures, 1 error and 1 skip, hence 1 pass.
struct Totaux {
    long tests = 0, echecs = 0, erreurs = 0, ignores = 0;
    double temps = 0;
    void ajouter(const Bilan& b) {
        ++tests;
        temps += b.duree;
        if (b.verdict == Verdict::faux || b.verdict == Verdict::delai) ++echecs;
        if (b.verdict == Verdict::neCompilePas || b.verdict == Verdict::neDemarrePas ||
            b.verdict == Verdict::lienExterne || b.verdict == Verdict::illisible)
            ++erreurs;
        if (b.verdict == Verdict::copieDuModele) ++echecs;
        if (b.verdict == Verdict::absent) ++ignores;
    }
    void ecrire(pugi::xml_node n) const {
        n.append_attribute("tests").set_value(tests);
        n.append_attribute("failures").set_value(echecs);
        n.append_attribute("errors").set_value(erreurs);
        n.append_attribute("skipped").set_value(ignores);
        n.append_attribute("time").set_value(enSecondes(temps).c_str());
    }
};

void cas(pugi::xml_node suite, const Bilan& b) {
    pugi::xml_node tc = suite.append_child("testcase");
    attribut(tc, "classname", b.eleve);
    attribut(tc, "name", b.exercice);
    // Elapsed, as CI tools read it; the processes' own seconds are the JSON's.
    tc.append_attribute("time").set_value(enSecondes(b.duree).c_str());
    std::string balise, texte, message = motDuVerdict(b.verdict);
    switch (b.verdict) {
        // A testcase without a child element is how JUnit shows a pass.
        case Verdict::ok: return;
        case Verdict::absent:
            attribut(tc.append_child("skipped"), "message", "absent");
            return;
        case Verdict::faux:
        case Verdict::delai:
            balise = "failure";
            texte = b.rapport;
            if (b.constat) message += " (" + b.constat->ouTrouvee + ")";
            break;
        case Verdict::neCompilePas:
            balise = "error";
            texte = b.compilation;
            break;
        case Verdict::neDemarrePas:
        case Verdict::lienExterne:
        case Verdict::illisible:
            balise = "error";
            texte = b.lancement;
            break;
        case Verdict::copieDuModele:
            balise = "failure";
            texte = b.lancement;
            break;
    }
    // Each case that gets here has set balise; a new verdict without a case would ask for an
    // element with an empty name.
    pugi::xml_node n = tc.append_child(balise.c_str());
    attribut(n, "message", message);
    attribut(n, "type", motDuVerdict(b.verdict));
    n.append_child(pugi::node_pcdata).set_value(lisibleDansUnePage(texte).c_str());
}

// When and where the suite was graded, and what with: the timestamp in
// JUnit's form (local time, no offset), the machine, and the seed, the
// trials, the limits and comparer's version as properties.
void enTete(pugi::xml_node suite, const Classe& classe) {
    // The date and time in the form YYYY-MM-DDThh:mm:ss take 10 + 1 + 8 = 19 characters, so what
    // follows, such as an offset, is cut. A shorter or empty date is kept as it is, without an
    // exception.
    attribut(suite, "timestamp", classe.date.substr(0, 19));
    attribut(suite, "hostname", classe.hote);
    pugi::xml_node proprietes = suite.append_child("properties");
    const std::pair<const char*, std::string> valeurs[] = {
        {"graine", std::to_string(classe.graine)},
        {"essais", std::to_string(classe.essais)},
        {"limites", classe.enVigueur},
        {"comparer", classe.version},
    };
    for (const auto& [nom, valeur] : valeurs) {
        pugi::xml_node p = proprietes.append_child("property");
        attribut(p, "name", nom);
        attribut(p, "value", valeur);
    }
}

}  // namespace

std::string enJunit(const Classe& classe) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node suites = doc.append_child("testsuites");
    suites.append_attribute("name") = "comparer";
    Totaux tout;
    // No step here: the inner loop moves i. Its first test compares a result with its own learner,
    // so it takes at least one and the outer loop ends. A learner's results must be adjacent, or
    // that learner gets several suites.
    for (std::size_t i = 0; i < classe.bilans.size();) {
        const std::string& eleve = classe.bilans[i].eleve;
        pugi::xml_node suite = suites.append_child("testsuite");
        attribut(suite, "name", eleve);
        // Before the testcases, because JUnit schemas place properties ahead of them.
        enTete(suite, classe);
        Totaux totaux;
        std::vector<const Bilan*> siens;
        for (; i < classe.bilans.size() && classe.bilans[i].eleve == eleve; ++i) {
            totaux.ajouter(classe.bilans[i]);
            tout.ajouter(classe.bilans[i]);
            // Pointers into classe.bilans, which stays unchanged during the call; they let the
            // testcases wait until the totals are written.
            siens.push_back(&classe.bilans[i]);
        }
        totaux.ecrire(suite);
        for (const Bilan* b : siens) cas(suite, *b);
    }
    tout.ecrire(suites);
    std::ostringstream texte;
    // The document has its own declaration node, so save adds none; the encoding passed here must
    // match the one declared there.
    doc.save(texte, "  ", pugi::format_default, pugi::encoding_utf8);
    return texte.str();
}

}  // namespace comparer
