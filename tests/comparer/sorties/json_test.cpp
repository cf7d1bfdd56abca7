// The class's JSON, read back with the counts of the grid.
#include "comparer/sorties/json.hpp"

#include "comparer/bilan/bilan.hpp"
#include "tests/comparer/classe_construite.hpp"

namespace {

using namespace construite;
using appel::comparer;

// Counts each learner's failures from the JSON alone, then compares them with the counts the class
// was built to give. A key that is missing makes at() throw, which fails the test too.
TEST_F(Classe, JsonLuAvecLesMemesComptes) {
    const json j = json::parse(lire(fichier("entiere", "json")));
    std::map<std::string, Attendu> comptes;
    for (const json& r : j.at("resultats")) {
        // A name that is not UTF-8 comes as its readable form beside its
        // base64.
        const json& eleve = r.at("eleve");
        // The entry is made before any exercise is read, so a learner with no failure is still
        // compared, with counts of zero.
        Attendu& a = comptes[eleve.is_string() ? eleve.get<std::string>()
                                               : eleve.at("lisible").get<std::string>()];
        for (const auto& [exercice, p] : r.at("exercices").items()) {
            const std::string statut = p.at("statut");
            a.echecs += statut == "FAUX" ? 1 : 0;
            a.erreurs += statut == "ne compile pas" ? 1 : 0;
            a.ignores += statut == "absent" ? 1 : 0;
            if (statut == "FAUX") {
                // What a report needs, down to the replay command, a
                // compiled solution's compilation first.
                const json& d = p.at("difference");
                EXPECT_TRUE(d.at("entree").is_string());
                const std::string rejeu = d.at("rejeu");
                const auto flux = rejeu.find("printf '%b' ");
                // The command either starts with printf, or starts with the compilation and
                // reaches printf after " && ". The order of the conditions matters: once printf is
                // found and the 29-byte prefix matched, flux is at least 29, so flux - 4 stays
                // inside the string.
                EXPECT_TRUE(flux == 0 ||
                            (flux != std::string::npos &&
                             rejeu.rfind("d=$(mktemp -d) && c++ -O2 -o ", 0) == 0 &&
                             rejeu.substr(flux - 4, 4) == " && "))
                    << rejeu;
                EXPECT_EQ(d.at("graine"), comparer::GRAINE_PAR_DEFAUT);
            }
        }
    }
    // The name keeps its bare "=" here: the apostrophe that the CSV puts before a formula is not
    // expected in JSON.
    EXPECT_EQ(comptes, commeMontres(attendus_, "=HYPERLINK(\"x\")\\x1b\\xff"));
    // The list of learners is apart from the results, so it is counted on its own.
    EXPECT_EQ(j.at("eleves").size(), attendus_.size());
}

// The JSON says what graded it and when, and which schema it follows: the
// file of docs/ of that $id.
TEST_F(Classe, JsonDitSaVersionSaDateEtSonSchema) {
    const json j = json::parse(lire(fichier("entiere", "json")));
    EXPECT_EQ(j.at("$schema"), "comparer-classe-2.schema.json");
    EXPECT_EQ(json::parse(lire(SCHEMA_JSON)).at("$id"), j.at("$schema"));
    EXPECT_EQ(j.at("comparer").get<std::string>().rfind("1.", 0), 0U) << j.at("comparer");
    // regex_match takes the whole string: the offset from UTC must be there, as in "+02:00", and a
    // final "Z" would not pass.
    EXPECT_TRUE(std::regex_match(j.at("date").get<std::string>(),
                                 std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}"
                                            ":[0-9]{2}[+-][0-9]{2}:[0-9]{2}")))
        << j.at("date");
}

// A share with a pair of every verdict and bytes of every kind in its
// names, inputs and outputs, written then read back: the same share, the
// same JSON. (A share's JSON has no inputs that the class shares: the merge
// seeks them.)
comparer::Classe classeDeToutesSortes() {
    comparer::Classe c;
    c.dossier = "/tmp/la classe";
    // The length is given because the name holds a zero byte, where a plain C string would end. It
    // is six since é takes two bytes in UTF-8.
    c.eleves = {"ana", std::string("\xff\x01z\0é", 6)};
    for (const comparer::Modele& m : comparer::modeles()) c.exercices.emplace_back(m.nom);
    c.graine = 7;
    c.essais = 30;
    c.regle = "règle";
    c.fin = c.eleves.size() * c.exercices.size();
    c.enVigueur = "délai 2000 ms";
    const comparer::Verdict verdicts[] = {
        comparer::Verdict::ok,           comparer::Verdict::faux,
        comparer::Verdict::delai,        comparer::Verdict::absent,
        comparer::Verdict::neCompilePas, comparer::Verdict::neDemarrePas,
        comparer::Verdict::lienExterne,  comparer::Verdict::copieDuModele,
        comparer::Verdict::illisible};
    // Pair k belongs to learner k / n and exercise k % n, for n exercises: with n = 7, k = 9 is
    // the second learner's third exercise. The verdicts go round in nine, so k = 9 is ok again,
    // and each verdict occurs once there are nine pairs.
    for (std::size_t k = 0; k < c.fin; ++k) {
        comparer::Bilan b;
        b.eleve = c.eleves[k / c.exercices.size()];
        b.exercice = c.exercices[k % c.exercices.size()];
        b.verdict = verdicts[k % std::size(verdicts)];
        b.solution = b.exercice + ".py";
        b.commande = {"python3", b.solution};
        b.casJoues = static_cast<long>(k);
        b.essaisJoues = 3;
        // An escape character, then the first byte of a two-byte UTF-8 character without its
        // second: text that JSON cannot hold as it stands.
        b.compilation = "erreur \x1b[31m\xc3";
        b.lancement = "lien";
        b.secondes = 0.5;
        b.duree = 1.25;
        // Only these two verdicts get a finding; the other pairs leave constat empty, and reading
        // must keep that difference.
        if (b.verdict == comparer::Verdict::faux ||
            b.verdict == comparer::Verdict::delai) {
            comparer::Constat d;
            d.ouTrouvee = "essai n° 2 de la graine 7";
            d.rang = static_cast<std::uint64_t>(b.casJoues + b.essaisJoues);
            d.executionsDeReduction = 40;
            d.entree = std::string("1\0\xfe\n", 4);
            d.modele = {0, "Nombre: 1\n"};
            d.candidat.statut = 1;
            d.candidat.sortie = "\x80\x81";
            d.candidat.erreur = "Traceback\r\n";
            d.candidat.delaiDepasse = b.verdict == comparer::Verdict::delai;
            d.rejeu = "printf '%b' '1' | ./x";
            b.constat = d;
            b.rapport = "comparer : rapport\n";
        }
        c.bilans.push_back(b);
    }
    return c;
}

TEST(Json, UneClasseRelueEstLaMeme) {
    const comparer::Classe c = classeDeToutesSortes();
    const std::string texte = comparer::enJson(c);
    std::string probleme;
    const auto relue = comparer::lireJson(texte, probleme);
    ASSERT_TRUE(relue) << probleme;
    // Equal texts show that reading loses nothing that was written. A field lost in writing would
    // be missing from both, hence the direct comparisons that follow.
    EXPECT_EQ(comparer::enJson(*relue), texte);
    EXPECT_EQ(relue->eleves, c.eleves);
    // The loop indexes both lists by k, so a different size has to stop the test here.
    ASSERT_EQ(relue->bilans.size(), c.bilans.size());
    for (std::size_t k = 0; k < c.bilans.size(); ++k) {
        EXPECT_EQ(relue->bilans[k].verdict, c.bilans[k].verdict) << k;
        EXPECT_EQ(relue->bilans[k].constat.has_value(), c.bilans[k].constat.has_value());
        if (c.bilans[k].constat) {
            EXPECT_EQ(relue->bilans[k].constat->entree, c.bilans[k].constat->entree);
            EXPECT_EQ(relue->bilans[k].constat->candidat.sortie,
                      c.bilans[k].constat->candidat.sortie);
        }
    }
}

// What is not a share is refused, with a reason.
TEST(Json, CeQuiNEstPasUnePartEstRefuse) {
    const std::string bon = comparer::enJson(classeDeToutesSortes());
    // Changes the first place where avant occurs. It must be found, with its exact spacing, or the
    // text would stay a good share and the case would test nothing.
    const auto remplacer = [&](const std::string& avant, const std::string& apres) {
        std::string t = bon;
        const auto ou = t.find(avant);
        EXPECT_NE(ou, std::string::npos) << avant;
        if (ou != std::string::npos) t.replace(ou, avant.size(), apres);
        return t;
    };
    // The cut text leaves its braces open, so it fails as JSON. The replaced ones are still valid
    // JSON, so only a check of the format, the seed or the verdict can refuse them.
    const std::string mauvais[] = {
        "",
        "[]",
        "{}",
        bon.substr(0, bon.size() / 2),
        remplacer("\"comparer-classe 2\"", "\"comparer-classe 1\""),
        remplacer("\"graine\": 7", "\"graine\": -7"),
        remplacer("\"graine\": 7", "\"graine\": 1e300"),
        remplacer("\"statut\": \"ok\"", "\"statut\": \"bien\""),
    };
    for (const std::string& texte : mauvais) {
        // Made anew for each text, so that the reason given for one refusal cannot pass for the
        // next one's.
        std::string probleme;
        EXPECT_FALSE(comparer::lireJson(texte, probleme)) << texte.substr(0, 80);
        EXPECT_FALSE(probleme.empty()) << texte.substr(0, 80);
    }
}

}  // namespace
