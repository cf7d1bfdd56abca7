/*
 * Turns a graded class into one JSON document and rebuilds a class from such a text. Writing goes
 * from enJson through paire to difference, nesting learner, exercise and difference; reading goes
 * back through lirePaire and lireDifference, so both directions share their key names and must
 * change together. Strings that may hold arbitrary bytes go out through octets and come in through
 * lireOctets. The reading helpers throw on a bad field, and lireJson turns the exception into a
 * message and an empty result.
 */
#include "comparer/sorties/json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "comparer/recherche/difference.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

using json = nlohmann::ordered_json;

// Written under "format" and compared whole on reading: a changed value makes lireJson refuse
// every text written before the change.
constexpr const char* FORMAT = "comparer-classe 2";
// The schema of the format, docs/comparer-classe-2.schema.json of the
// repository, by its $id.
constexpr const char* SCHEMA = "comparer-classe-2.schema.json";

bool estUtf8(const std::string& s) {
    // Advances by whole sequences. A length of 0 means that no valid sequence starts at i, and
    // returning at once also keeps the loop from standing still. An empty string is valid.
    for (std::size_t i = 0, n = 0; i < s.size(); i += n)
        if ((n = longueurUtf8(s, i)) == 0) return false;
    return true;
}

// Any bytes: valid UTF-8 as a string; anything else as its base64 beside
// its readable form.
json octets(const std::string& s) {
    // The library's dump throws on a string that is not valid UTF-8, so other bytes must not reach
    // it raw.
    if (estUtf8(s)) return s;
    return {{"base64", enBase64(s)}, {"lisible", lisibleDansUnePage(s)}};
}

// Takes either shape that octets writes. Only "base64" is read from the object; "lisible" is there
// for people. A missing key throws, as invalid base64 does.
std::string lireOctets(const json& j) {
    if (j.is_string()) return j.get<std::string>();
    const auto o = depuisBase64(j.at("base64").get<std::string>());
    if (!o) throw std::invalid_argument("base64 invalide");
    return *o;
}

// The words are part of the format: lireDifference compares "délai" and "plafond" literally to set
// its two flags, so a word changed here must change there.
std::string finDe(const Execution& e) {
    switch (finDuCandidat(e)) {
        case FinDuCandidat::delai: return "délai";
        case FinDuCandidat::plafond: return "plafond";
        case FinDuCandidat::signal: return "signal";
        case FinDuCandidat::statut: break;
    }
    return "statut";
}

// Takes the Bilan beside its Constat because the counts and the report are kept in the Bilan. With
// 3 fixed cases and 40 trials run, "rang" is 43, and lireDifference puts that number back in the
// Constat.
json difference(const Constat& c, const Bilan& b, std::uint64_t graine) {
    return {
        {"trouvee", c.ouTrouvee},
        // Among the runs made: fixed cases that the model refused, and the
        // trials it refused, are not.
        {"rang", b.casJoues + b.essaisJoues},
        {"graine", graine},
        {"executions_de_reduction", c.executionsDeReduction},
        {"entree", octets(c.entree)},
        {"modele", {{"statut", c.modele.statut}, {"sortie", octets(c.modele.sortie)}}},
        {"candidat",
         {{"fin", finDe(c.candidat)},
          {"statut", c.candidat.statut},
          {"signal", c.candidat.signal},
          {"sortie", octets(c.candidat.sortie)},
          {"erreur", octets(c.candidat.erreur)}}},
        {"rejeu", octets(c.rejeu)},
        {"rapport", octets(b.rapport)},
    };
}

// The learner and the exercise are not in this object: enJson files it under them, and lirePaire
// gets them as arguments. A pair without a Constat has a null "difference", not a missing key,
// since lirePaire requires the key.
json paire(const Bilan& b, std::uint64_t graine) {
    json mots = json::array();
    for (const std::string& mot : b.commande) mots.push_back(octets(mot));
    return {
        {"statut", motDuVerdict(b.verdict)},
        {"solution", octets(b.solution)},
        {"commande", mots},
        {"graine", graine},
        {"cas_fixes", b.casJoues},
        {"essais", b.essaisJoues},
        {"secondes", b.secondes},
        {"duree", b.duree},
        {"compilation", octets(b.compilation)},
        {"lancement", b.lancement},
        {"difference", b.constat ? difference(*b.constat, b, graine) : json(nullptr)},
    };
}

// A field that must be a whole number from minimum to maximum, read as
// such: a share's number out of range, a fraction or a string is refused,
// never converted.
template <typename Entier>
Entier entierDe(const json& v, const char* champ, Entier minimum,
                Entier maximum = std::numeric_limits<Entier>::max()) {
    bool bon = false;
    // The unsigned test comes first because is_number_integer also holds for unsigned values: a
    // seed of 18446744073709551615 read as int64_t would become -1 and be refused. A number
    // written 3.0 is stored as a float and fails both tests.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        // std::cmp_* compare by value across signedness. With plain operators, a -1 compared with
        // an unsigned minimum of 0 would turn into a huge number and pass.
        bon = std::cmp_greater_equal(n, minimum) && std::cmp_less_equal(n, maximum);
    } else if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        bon = std::cmp_greater_equal(n, minimum) && std::cmp_less_equal(n, maximum);
    }
    // The range is checked before the conversion below, which would otherwise cut a number too
    // wide for Entier without a word.
    if (!bon)
        throw std::invalid_argument(std::string("champ « ") + champ + " » invalide");
    return v.get<Entier>();
}

template <typename Entier>
Entier entier(const json& j, const char* champ, Entier minimum,
              Entier maximum = std::numeric_limits<Entier>::max()) {
    // For a field with a key of its own, whose absence throws in at. Array elements, such as the
    // two numbers of "tranche", go straight to entierDe under the array's name.
    return entierDe(j.at(champ), champ, minimum, maximum);
}

// The report comes back through rapport because it is a member of the Bilan, not of the Constat
// returned.
Constat lireDifference(const json& j, std::string& rapport) {
    Constat c;
    c.ouTrouvee = j.at("trouvee").get<std::string>();
    c.rang = entier<std::uint64_t>(j, "rang", 0);
    c.executionsDeReduction = entier<long>(j, "executions_de_reduction", 0);
    c.entree = lireOctets(j.at("entree"));
    c.modele.statut = entier<int>(j.at("modele"), "statut", 0, 255);
    c.modele.sortie = lireOctets(j.at("modele").at("sortie"));
    const json& e = j.at("candidat");
    const std::string fin = e.at("fin").get<std::string>();
    // Any other word leaves both flags false; a signal or an exit status is then carried by the
    // numeric fields below.
    c.candidat.delaiDepasse = fin == "délai";
    c.candidat.tropDeSortie = fin == "plafond";
    // -1: the candidate did not exit (a signal, the time limit, the cap).
    c.candidat.statut = entier<int>(e, "statut", -1, 255);
    c.candidat.signal = entier<int>(e, "signal", 0, 64);
    c.candidat.sortie = lireOctets(e.at("sortie"));
    c.candidat.erreur = lireOctets(e.at("erreur"));
    c.rejeu = lireOctets(j.at("rejeu"));
    rapport = lireOctets(j.at("rapport"));
    return c;
}

// A field of seconds: a finite number, 0 or more.
double duree(const json& j, const char* champ) {
    const json& v = j.at(champ);
    // Written as !(x >= 0) so that NaN is refused along with negatives. A whole number such as 3
    // is accepted. The library dumps NaN and infinity as null, which is_number refuses here.
    if (!v.is_number() || !(v.get<double>() >= 0) || !std::isfinite(v.get<double>()))
        throw std::invalid_argument(std::string("champ « ") + champ + " » invalide");
    return v.get<double>();
}

Bilan lirePaire(const std::string& eleve, const std::string& exercice, const json& j) {
    Bilan b;
    b.eleve = eleve;
    b.exercice = exercice;
    // The word must be one that verdictDuMot knows; an unknown one makes lireJson refuse the whole
    // text, not just this pair.
    const auto verdict = verdictDuMot(j.at("statut").get<std::string>());
    if (!verdict) throw std::invalid_argument("statut inconnu");
    b.verdict = *verdict;
    b.solution = lireOctets(j.at("solution"));
    for (const json& mot : j.at("commande")) b.commande.push_back(lireOctets(mot));
    b.casJoues = entier<long>(j, "cas_fixes", 0);
    b.essaisJoues = entier<long>(j, "essais", 0);
    b.secondes = duree(j, "secondes");
    b.duree = duree(j, "duree");
    b.compilation = lireOctets(j.at("compilation"));
    b.lancement = j.at("lancement").get<std::string>();
    // Null leaves both constat and rapport as a new Bilan has them; otherwise the one call fills
    // both.
    if (!j.at("difference").is_null())
        b.constat = lireDifference(j.at("difference"), b.rapport);
    return b;
}

// Per exercise, the inputs that its solutions fail, the most failed first;
// null when they were not sought.
json communes(const Classe& classe) {
    if (!classe.communes) return nullptr;
    json parExercice = json::object();
    // Each exercise gets its array first, so that an empty one says "sought, none found", unlike
    // the null above. The keys also take the class's order, which ordered_json keeps.
    for (const std::string& e : classe.exercices) parExercice[e] = json::array();
    for (const Commune& c : *classe.communes) {
        json eleves = json::array();
        for (const std::string& eleve : c.eleves) eleves.push_back(octets(eleve));
        parExercice[c.exercice].push_back({{"entree", octets(c.entree)},
                                           {"echouent", c.eleves.size()},
                                           {"essayees", c.essayees},
                                           {"eleves", eleves}});
    }
    return parExercice;
}

}  // namespace

// The strings put in without octets, such as the exercise names, the limits, the version and the
// date, must already be valid UTF-8, or the final dump throws.
std::string enJson(const Classe& classe) {
    json eleves = json::array();
    for (const std::string& e : classe.eleves) eleves.push_back(octets(e));
    json resultats = json::array();
    for (std::size_t i = 0; i < classe.bilans.size(); ++i) {
        const Bilan& b = classe.bilans[i];
        // A new entry starts whenever the learner changes, so a learner's pairs must be adjacent
        // in bilans: A, A, B gives two entries, but A, B, A would give three. The first pair
        // always opens one, so back() below has an element.
        if (i == 0 || classe.bilans[i - 1].eleve != b.eleve)
            resultats.push_back(
                {{"eleve", octets(b.eleve)}, {"exercices", json::object()}});
        resultats.back()["exercices"][b.exercice] = paire(b, classe.graine);
    }
    const json document = {
        {"$schema", SCHEMA},
        {"format", FORMAT},
        {"comparer", classe.version},
        {"date", classe.date},
        {"dossier", octets(classe.dossier)},
        {"eleves", eleves},
        {"exercices", classe.exercices},
        {"graine", classe.graine},
        {"essais", classe.essais},
        {"tranche", {classe.tranche, classe.tranches}},
        {"decoupage",
         {{"regle", classe.regle}, {"paires", {classe.premiere, classe.fin}}}},
        {"limites", classe.enVigueur},
        {"resultats", resultats},
        {"communes", communes(classe)},
    };
    return document.dump(1) + "\n";
}

// A share nests six levels; a text nested far deeper is no share, and is
// not read on.
constexpr int PROFONDEUR_MAXIMALE = 64;

std::optional<Classe> lireJson(const std::string& texte, std::string& probleme) {
    try {
        // The callback runs during parsing, so an overly deep text is dropped before it is built
        // in full. Its exception leaves parse and reaches the catch below.
        const json j =
            json::parse(texte, [](int profondeur, json::parse_event_t, const json&) {
                if (profondeur > PROFONDEUR_MAXIMALE)
                    throw std::invalid_argument(
                        "plus de " + std::to_string(PROFONDEUR_MAXIMALE) +
                        " niveaux imbriqués, ce n'est pas une part");
                return true;
            });
        // An object of another format gets this message; a text that is no object, or has no
        // "format", throws in at and is reported as unreadable.
        if (j.at("format") != FORMAT) {
            probleme = "ce n'est pas une part de comparer --classe";
            return {};
        }
        Classe c;
        // What graded it, and when: a share of an older comparer has neither.
        c.version = j.value("comparer", "");
        c.date = j.value("date", "");
        c.dossier = lireOctets(j.at("dossier"));
        for (const json& e : j.at("eleves")) c.eleves.push_back(lireOctets(e));
        c.exercices = j.at("exercices").get<std::vector<std::string>>();
        c.graine = entier<std::uint64_t>(j, "graine", 0);
        c.essais = entier<std::uint64_t>(j, "essais", 0);
        const json& tranche = j.at("tranche");
        // The size is checked as well as the type, since a third element would otherwise be
        // ignored.
        if (!tranche.is_array() || tranche.size() != 2)
            throw std::invalid_argument("champ « tranche » invalide");
        c.tranche = entierDe<std::uint64_t>(tranche.at(0), "tranche", 0);
        c.tranches = entierDe<std::uint64_t>(tranche.at(1), "tranche", 0);
        // A share of another rule, or of none (cut by its number of pairs),
        // is read to be refused by name.
        if (j.contains("decoupage")) {
            const json& d = j.at("decoupage");
            c.regle = d.at("regle").get<std::string>();
            const json& paires = d.at("paires");
            if (!paires.is_array() || paires.size() != 2)
                throw std::invalid_argument("champ « paires » invalide");
            c.premiere = entierDe<std::size_t>(paires.at(0), "paires", 0);
            c.fin = entierDe<std::size_t>(paires.at(1), "paires", 0);
        }
        c.enVigueur = j.at("limites").get<std::string>();
        // The pairs in the grid's order: learners as listed, exercises in
        // the class's order.
        for (const json& r : j.at("resultats")) {
            const std::string eleve = lireOctets(r.at("eleve"));
            // Checked first because the loop below looks up only the class's own exercises, and
            // would silently drop a result under any other name.
            for (const auto& [exercice, paire] : r.at("exercices").items())
                if (std::find(c.exercices.begin(), c.exercices.end(), exercice) ==
                    c.exercices.end())
                    throw std::invalid_argument("exercice inconnu " +
                                                citerDansUneLigne(exercice));
            // Walks the class's list, not the object's keys: with exercises a, b, c and results
            // written c then a, the pairs come out a, c. An exercise without a result is skipped.
            for (const std::string& exercice : c.exercices) {
                if (r.at("exercices").contains(exercice))
                    c.bilans.push_back(
                        lirePaire(eleve, exercice, r.at("exercices").at(exercice)));
            }
        }
        return c;
    } catch (const std::exception& e) {
        // Catches the library's parse, key and type errors as well as the helpers'
        // invalid_argument. The partly filled Classe is discarded, so a caller gets a whole one or
        // none.
        probleme = std::string("illisible : ") + e.what();
        return {};
    }
}

}  // namespace comparer
