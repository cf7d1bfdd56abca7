/*
 * Holds the table of options and the code that stores an option's value in a Requete. A row's
 * Cible says where the value goes, and lireLaValeur tries its targets in turn: the row's own
 * reader, then a text member, then a number checked against the row's bounds. Readers return
 * nothing on success and a French message on refusal. The help texts are functions of a Requete,
 * so the defaults they print come from its fields instead of being written a second time.
 */
#include "comparer/ligne_de_commande/table_des_options.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "comparer/moteur/reglages.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

constexpr std::uint64_t MIO = std::uint64_t{1} << 20;
// The decimal digits that make up the whole text, as an unsigned value.
std::optional<std::uint64_t> entierPositif(std::string_view texte) {
    // from_chars takes no sign or leading blank for an unsigned value, and reports an empty text
    // or an overflow as an error. The test on fin refuses leftovers: "12x" reads 12 but stops at
    // the x.
    std::uint64_t valeur = 0;
    const auto [fin, erreur] =
        std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (erreur != std::errc{} || fin != texte.data() + texte.size()) return {};
    return valeur;
}

// "K/N", K from 1 to N.
std::optional<std::string> lireTranche(const std::string& texte, Requete& o) {
    // "2/5" gives k = 2 and n = 5. Without a slash, barre is npos and must not reach the second
    // substr: npos + 1 wraps to 0, so "3" would be read as 3/3.
    const auto barre = texte.find('/');
    const auto k = entierPositif(std::string_view(texte).substr(0, barre));
    const auto n = barre == std::string::npos
                       ? std::nullopt
                       : entierPositif(std::string_view(texte).substr(barre + 1));
    // The empty optionals are tested first, which makes the dereferences after them valid. K from
    // 1 and at most N also rules out N = 0.
    if (!k || !n || *k < 1 || *k > *n || *n > 1'000'000)
        return "valeur invalide pour --tranche (K/N, K de 1 à N) : " +
               citerDansUneLigne(texte);
    o.tranche = *k;
    o.tranches = *n;
    return {};
}

// Exercises of comparer's, separated by commas, each once: kept in the
// order of comparer's table, the grid's.
std::optional<std::string> lireExercices(const std::string& valeur, Requete& o) {
    std::vector<std::string> noms;
    // The <= lets an empty last piece count: "a," gives "a" and then an empty name, so a stray
    // comma makes the list longer instead of passing unseen.
    for (std::size_t debut = 0; debut <= valeur.size();) {
        const std::size_t fin = std::min(valeur.find(',', debut), valeur.size());
        noms.push_back(valeur.substr(debut, fin - debut));
        debut = fin + 1;
    }
    o.exercices.clear();
    // Walking the table rather than the names gives the table's order. A name given twice has a
    // count of 2 and is not kept, so "a,a" leaves 0 exercises for 2 names, and the sizes differ
    // just as they do for an unknown name.
    for (const Modele& m : modeles())
        if (std::count(noms.begin(), noms.end(), m.nom) == 1)
            o.exercices.emplace_back(m.nom);
    if (o.exercices.size() != noms.size())
        return "valeur invalide pour --exercices (des exercices de comparer, chacun une "
               "fois, séparés par des virgules) : " +
               citerDansUneLigne(valeur);
    return {};
}

// The folder of the learners' results.
std::optional<std::string> lireRetours(const std::string& valeur, Requete& o) {
    if (valeur.empty()) return "valeur invalide pour --retours : « »";
    o.fichiers.retours = valeur;
    return {};
}

// The folder of the findings' inputs.
std::optional<std::string> lireEntrees(const std::string& valeur, Requete& o) {
    if (valeur.empty()) return "valeur invalide pour --entrees : « »";
    o.fichiers.entrees = valeur;
    return {};
}

// NAME=VALUE, NAME not empty.
std::optional<std::string> lireEnv(const std::string& valeur, Requete& o) {
    // Only the first equals sign matters: "A=" and "A=b=c" pass, "=b" and "A" do not. Each --env
    // adds to the list, where a repeated number or text option replaces the earlier value.
    const auto egal = valeur.find('=');
    if (egal == 0 || egal == std::string::npos)
        return "valeur invalide pour --env (NOM=VALEUR) : " + citerDansUneLigne(valeur);
    o.env.push_back(valeur);
    return {};
}

// The leading space and the brackets are included: 64 with the suffix " Mio" gives " (64 Mio)".
std::string entre(std::uint64_t defaut, const std::string& suite = "") {
    return " (" + std::to_string(defaut) + suite + ")";
}

// The modes where an option applies. A merge runs the class again only to
// seek what it shares: the runs' limits (the largest trial's among them,
// which the limits line names) and the interpreter apply, not what draws
// trials.
constexpr unsigned CANDIDAT = 1U << static_cast<unsigned>(Requete::Mode::candidat);
// Each mode's bit sits at the position of its enum value, which is how optionDe reads it back.
constexpr unsigned CLASSE = 1U << static_cast<unsigned>(Requete::Mode::classe);
constexpr unsigned FUSION = 1U << static_cast<unsigned>(Requete::Mode::fusion);
constexpr unsigned PARTOUT = CANDIDAT | CLASSE | FUSION;
constexpr unsigned SAUF_FUSION = CANDIDAT | CLASSE;

// 24 * 60 * 60 * 1000, the upper bound of both delays.
constexpr std::uint64_t JOUR_MS = 86'400'000;

// Every option of the command line, in the order of the help.
const Option TABLE[] = {
    {"--essais",
     "N",
     Option::Groupe::general,
     SAUF_FUSION,
     {.nombre = &Requete::essais, .maximum = 1'000'000'000},
     [](const Requete& d) { return "essais au hasard" + entre(d.essais); }},
    {"--graine",
     "S",
     Option::Groupe::general,
     SAUF_FUSION,
     {.nombre = &Requete::graine, .maximum = UINT64_MAX},
     [](const Requete& d) { return "graine des essais" + entre(d.graine); }},
    {"--delai",
     "MS",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::delaiMs, .minimum = 1, .maximum = JOUR_MS},
     [](const Requete& d) {
         return "délai de chaque exécution, en ms" + entre(d.delaiMs) +
                " ; autant de secondes de calcul";
     }},
    {"--memoire",
     "MIO",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::memoireMio, .maximum = MIO},
     [](const Requete& d) {
         // This row sets no minimum, so 0 passes the check and can mean no limit; the stack and
         // file size rows start at 1.
         return "mémoire de chaque exécution" +
                entre(d.memoireMio, " Mio ; 0 : sans limite");
     }},
    {"--pile",
     "MIO",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::pileMio, .minimum = 1, .maximum = MIO},
     [](const Requete& d) {
         return "pile de chaque exécution" + entre(d.pileMio, " Mio");
     }},
    {"--taille-fichier",
     "MIO",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::fichierMio, .minimum = 1, .maximum = MIO},
     [](const Requete& d) {
         return "plus grand fichier écrit" + entre(d.fichierMio, " Mio");
     }},
    {"--fichiers-ouverts",
     "N",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::fichiersOuverts, .minimum = 4, .maximum = MIO},
     [](const Requete& d) { return "descripteurs ouverts" + entre(d.fichiersOuverts); }},
    {"--processus",
     "N",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::processus, .minimum = 1, .maximum = MIO},
     [](const Requete& d) {
         return "processus de chaque exécution" +
                entre(d.processus, " ; " + std::to_string(PROCESSUS_SANS_CGROUP) +
                                       " sous root sans cgroup");
     }},
    {"--travaux",
     "N",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::ouvriers, .minimum = 1, .maximum = OUVRIERS_MAXIMUM},
     [](const Requete& d) {
         return "exécutions à la fois (les cœurs disponibles, ici " +
                std::to_string(d.ouvriers) + ", " + std::to_string(OUVRIERS_MAXIMUM) +
                " au plus)";
     }},
    {"--isolement",
     nullptr,
     Option::Groupe::general,
     PARTOUT,
     {.poser = [](Requete& o) { o.isolement = Isolement::exige; }},
     [](const Requete&) -> std::string {
         // The lambda needs its return type spelled out: a bare literal would make it return a
         // const char*, and it would no longer convert to the aide pointer, which returns a
         // std::string.
         return "dans un bac à sable bwrap, ou pas du tout";
     }},
    {"--sans-isolement",
     nullptr,
     Option::Groupe::general,
     PARTOUT,
     {.poser = [](Requete& o) { o.isolement = Isolement::aucun; }},
     [](const Requete&) -> std::string {
         // Writes the same field as --isolement, so the last of the two on the line wins.
         return "sans bac à sable (par défaut : bac à sable s'il se peut)";
     }},
    {"--aussi-inutilisables",
     nullptr,
     Option::Groupe::general,
     SAUF_FUSION,
     {.poser = [](Requete& o) { o.aussiInutilisables = true; }},
     [](const Requete&) -> std::string {
         return "essaie aussi les entrées que le modèle refuse";
     }},
    {"--taille-max",
     "OCTETS",
     Option::Groupe::general,
     PARTOUT,
     {.nombre = &Requete::tailleMax, .minimum = 1, .maximum = std::uint64_t{16} << 20},
     [](const Requete& d) {
         // The help repeats the rule of one trial in 25 and the frontiers written in
         // tailleDeLEssai, so the two must change together.
         return "taille du plus grand essai" +
                entre(
                    d.tailleMax,
                    " ; un essai sur 25 passe 4096, 32768 ou 65536 octets, s'il le peut");
     }},
    {"--entrees",
     "DOSSIER",
     Option::Groupe::general,
     SAUF_FUSION,
     {.lire = lireEntrees},
     [](const Requete&) -> std::string {
         return "l'entrée de chaque différence, entière, dans un fichier (par défaut : "
                "une entrée longue, sous $TMPDIR)";
     }},
    {"--env",
     "NOM=VALEUR",
     Option::Groupe::general,
     PARTOUT,
     {.lire = lireEnv},
     [](const Requete&) -> std::string {
         return "ajoute une variable à l'environnement fixe des solutions";
     }},
    {"--python",
     "CHEMIN",
     Option::Groupe::general,
     PARTOUT,
     {.texte = &Requete::python},
     [](const Requete& d) {
         return "interpréteur des solutions .py (" + d.python + ")";
     }},
    {"-h, --help",
     nullptr,
     Option::Groupe::general,
     0,
     {},
     [](const Requete&) -> std::string { return "cette aide"; }},
    {"--version",
     nullptr,
     Option::Groupe::general,
     0,
     {},
     [](const Requete&) -> std::string { return "la version de comparer"; }},
    {"--delai-compilation",
     "MS",
     Option::Groupe::classe,
     PARTOUT,
     {.nombre = &Requete::delaiCompilationMs, .minimum = 1, .maximum = JOUR_MS},
     [](const Requete& d) {
         // Listed in the help with the class options, yet its bits let the parse accept it in
         // candidate mode too.
         return "délai de chaque compilation" + entre(d.delaiCompilationMs);
     }},
    {"--retours",
     "DOSSIER",
     Option::Groupe::classe,
     CLASSE | FUSION,
     {.lire = lireRetours},
     [](const Requete&) -> std::string {
         return "un dossier par élève : son rapport, sa page, results.json";
     }},
    {"--exercices",
     "A,B...",
     Option::Groupe::classe,
     CLASSE,
     {.lire = lireExercices},
     [](const Requete&) -> std::string {
         return "les exercices notés, les autres hors de la grille (tous)";
     }},
    {"--tranche",
     "K/N",
     Option::Groupe::classe,
     CLASSE,
     {.lire = lireTranche},
     [](const Requete&) -> std::string {
         return "la K-ième de N parts de travail égal (estimé)";
     }},
    {"--classe",
     "DOSSIER",
     Option::Groupe::usage,
     FUSION,
     {.texte = &Requete::classe},
     [](const Requete&) -> std::string {
         // aider prints no list for the usage group, so this text does not appear there. In class
         // mode --classe is the first argument and lireOptions consumes it, which leaves this row
         // for a merge.
         return "la classe des parts, où chercher les entrées communes";
     }},
};

}  // namespace

// The span views a constant array that lasts as long as the program, so pointers to its rows may
// be kept.
std::span<const Option> options() { return TABLE; }

std::optional<std::string> lireLaValeur(const std::string& nom, const std::string& valeur,
                                        const Option::Cible& c, Requete& o) {
    // Expects a target that takes a value. For a flag all three pointers would be null and the
    // last branch would write through a null member pointer; lireLaSuite handles flags before it
    // calls this.
    if (c.lire != nullptr) return c.lire(valeur, o);
    if (c.texte != nullptr) {
        if (valeur.empty()) return "valeur invalide pour " + nom + " : « »";
        o.*c.texte = valeur;
        return {};
    }
    const auto n = entierPositif(valeur);
    // Both bounds are allowed values: --delai takes 1 and 86400000 but refuses 0.
    if (!n || *n < c.minimum || *n > c.maximum)
        return "valeur invalide pour " + nom + " : " + citerDansUneLigne(valeur);
    o.*c.nombre = *n;
    // Remembers that the number was given, so that typing the default value can still be told from
    // typing nothing.
    if (c.nombre == &Requete::processus) o.processusDonne = true;
    return {};
}

}  // namespace comparer
