#include "comparer/ligne_de_commande/options.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "comparer/moteur/reglages.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

constexpr std::uint64_t MIO = std::uint64_t{1} << 20;

// The decimal digits that make up the whole text, as an unsigned value.
std::optional<std::uint64_t> entierPositif(std::string_view texte) {
    std::uint64_t valeur = 0;
    const auto [fin, erreur] =
        std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (erreur != std::errc{} || fin != texte.data() + texte.size()) return {};
    return valeur;
}

std::string nomsDesProgrammes() {
    std::string noms;
    for (const Modele& m : modeles())
        noms += (noms.empty() ? "" : ", ") + std::string(m.nom);
    return noms;
}

// "K/N", K from 1 to N.
bool lireTranche(const std::string& texte, Requete& o) {
    const auto barre = texte.find('/');
    if (barre == std::string::npos) return false;
    const auto k = entierPositif(std::string_view(texte).substr(0, barre));
    const auto n = entierPositif(std::string_view(texte).substr(barre + 1));
    if (!k || !n || *k < 1 || *k > *n || *n > 1'000'000) return false;
    o.tranche = *k;
    o.tranches = *n;
    return true;
}

// An option without a value, set: false when the option is none.
bool lireUnDrapeau(const std::string& option, Requete& o) {
    if (option == "--aussi-inutilisables" && o.mode != Requete::Mode::fusion) {
        o.aussiInutilisables = true;
        return true;
    }
    if (option == "--isolement" || option == "--sans-isolement") {
        o.isolement = option == "--isolement" ? Isolement::exige : Isolement::aucun;
        return true;
    }
    return false;
}

// Where the value of an option goes: a number within its bounds, a text, a
// share K/N, or a variable of the runs' environment.
struct Cible {
    std::uint64_t* nombre = nullptr;
    std::uint64_t minimum = 0;
    std::uint64_t maximum = 0;
    std::string* texte = nullptr;
    bool tranche = false;
    bool env = false;
};

// The option's Cible in that mode, or nothing when the mode has no such
// option. Each number's bounds keep every product made of it in range.
std::optional<Cible> cibleDe(const std::string& option, Requete& o) {
    const bool classe = o.mode == Requete::Mode::classe;
    const bool fusion = o.mode == Requete::Mode::fusion;
    // A merge runs the class again only to seek what it shares: the runs'
    // limits (the largest trial's among them, which the limits line names)
    // and the interpreter apply, not what draws trials.
    const std::pair<const char*, Cible> nombres[] = {
        {"--essais", {&o.essais, 0, 1'000'000'000}},
        {"--graine", {&o.graine, 0, UINT64_MAX}},
        {"--delai", {&o.delaiMs, 1, 86'400'000}},
        {"--memoire", {&o.memoireMio, 0, MIO}},
        {"--pile", {&o.pileMio, 1, MIO}},
        {"--taille-fichier", {&o.fichierMio, 1, MIO}},
        {"--fichiers-ouverts", {&o.fichiersOuverts, 4, MIO}},
        {"--processus", {&o.processus, 1, MIO}},
        {"--travaux", {&o.ouvriers, 1, OUVRIERS_MAXIMUM}},
        {"--delai-compilation", {&o.delaiCompilationMs, 1, 86'400'000}},
        {"--taille-max", {&o.tailleMax, 1, std::uint64_t{16} << 20}},
    };
    const std::tuple<const char*, std::string*, bool> textes[] = {
        {"--python", &o.python, true},
        {"--classe", &o.classe, fusion},
    };
    const bool tirage = option == "--essais" || option == "--graine";
    if (option == "--env") return Cible{.env = true};
    for (const auto& [nom, cible] : nombres)
        if (!(fusion && tirage) && option == nom) return cible;
    for (const auto& [nom, texte, permis] : textes)
        if (permis && option == nom) return Cible{.texte = texte};
    for (const Format& format : FORMATS)
        if (option == format.option) return Cible{.texte = &(o.fichiers.*format.chemin)};
    if (classe && option == "--tranche") return Cible{.tranche = true};
    return {};
}

// Sets the option's value; what is wrong with it, when it is not one.
std::optional<std::string> lireLaValeur(const std::string& option,
                                        const std::string& valeur, const Cible& c,
                                        Requete& o) {
    if (c.env) {
        const auto egal = valeur.find('=');
        if (egal == 0 || egal == std::string::npos)
            return "valeur invalide pour --env (NOM=VALEUR) : " + citer(valeur);
        o.env.push_back(valeur);
    } else if (c.tranche) {
        if (!lireTranche(valeur, o))
            return "valeur invalide pour --tranche (K/N, K de 1 à N) : " + citer(valeur);
    } else if (c.texte != nullptr) {
        if (valeur.empty()) return "valeur invalide pour " + option + " : « »";
        *c.texte = valeur;
    } else {
        const auto n = entierPositif(valeur);
        if (!n || *n < c.minimum || *n > c.maximum)
            return "valeur invalide pour " + option + " : " + citer(valeur);
        *c.nombre = *n;
        if (c.nombre == &o.processus) o.processusDonne = true;
    }
    return {};
}

// A candidate's command given without "--" before it: the same line with
// it, to be typed again.
std::string sansTirets(const std::vector<std::string>& arguments, std::size_t i) {
    std::vector<std::string> corrige = {std::string(NOM)};
    corrige.insert(corrige.end(), arguments.begin(),
                   arguments.begin() + static_cast<std::ptrdiff_t>(i));
    corrige.emplace_back("--");
    corrige.insert(corrige.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                   arguments.end());
    return "la commande du candidat vient après « -- » : " + enShell(corrige);
}

// The options after the mode's own words, from i up to "--" or the end.
std::optional<std::string> lireLaSuite(const std::vector<std::string>& arguments,
                                       std::size_t& i, Requete& o) {
    for (; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& option = arguments[i];
        if (lireUnDrapeau(option, o)) continue;
        const std::optional<Cible> cible = cibleDe(option, o);
        if (!cible && o.mode == Requete::Mode::candidat && option.rfind('-', 0) != 0)
            return sansTirets(arguments, i);
        if (!cible) return "option inconnue : " + citer(option);
        if (i + 1 >= arguments.size() || arguments[i + 1] == "--")
            return "valeur attendue après " + option;
        if (auto probleme = lireLaValeur(option, arguments[++i], *cible, o))
            return probleme;
    }
    return {};
}

}  // namespace

std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Requete& o) {
    if (arguments.empty() || arguments[0] == "--") {
        return "programme attendu : " + nomsDesProgrammes();
    }
    std::size_t i = 1;
    if (arguments[0] == "--classe") {
        o.mode = Requete::Mode::classe;
        if (arguments.size() < 2 || arguments[1].empty())
            return "dossier attendu après --classe";
        o.classe = arguments[1];
        i = 2;
    } else if (arguments[0] == "--fusionner") {
        o.mode = Requete::Mode::fusion;
        for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i)
            o.parts.push_back(arguments[i]);
        if (o.parts.empty()) return "fichiers JSON attendus après --fusionner";
    } else {
        o.modele = trouverModele(arguments[0]);
        if (o.modele == nullptr) {
            return "programme inconnu : " + citer(arguments[0]) + " (" +
                   nomsDesProgrammes() + ")";
        }
    }
    if (auto probleme = lireLaSuite(arguments, i, o)) return probleme;
    if (o.mode != Requete::Mode::candidat) {
        if (i < arguments.size()) return "pas de commande avec " + arguments[0];
        // Before any candidate runs: what the caller put at the reports'
        // paths.
        reperer(o.fichiers);
        return verifierLesChemins(o.fichiers, o.classe, o.parts);
    }
    if (i + 1 >= arguments.size()) return "commande attendue après « -- »";
    o.commande.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      arguments.end());
    reperer(o.fichiers);
    return verifierLesChemins(o.fichiers);
}

void aider(std::ostream& out) {
    const Requete d;
    out << "usage : comparer PROGRAMME [OPTIONS] -- COMMANDE [ARGUMENTS...]\n"
           "        comparer --classe DOSSIER [OPTIONS] [RAPPORTS] [--tranche K/N]\n"
           "        comparer --fusionner PART.json... [--classe DOSSIER [OPTIONS]] "
           "[RAPPORTS]\n"
           "\n"
           "Essaie la COMMANDE (une solution de l'exercice PROGRAMME, lancée sans "
           "shell)\n"
           "sur les cas fixes de l'exercice puis sur des essais tirés au hasard, contre "
           "le\n"
           "modèle ; à la première différence, réduit l'entrée et la montre.\n"
           "Avec --classe, chaque dossier de DOSSIER est un élève, et ses solutions "
           "sont\n"
           "PROGRAMME, PROGRAMME.py, PROGRAMME.c ou PROGRAMME.cpp ; la grille va sur "
           "la\n"
           "sortie. --fusionner fait les rapports de la classe à partir des parts, et,\n"
           "avec --classe, y cherche les entrées qui font échouer plusieurs "
           "solutions.\n"
           "\n"
           "PROGRAMME : "
        << nomsDesProgrammes()
        << "\n"
           "\n"
           "options :\n"
           "  --essais N             essais au hasard ("
        << d.essais
        << ")\n"
           "  --graine S             graine des essais ("
        << d.graine
        << ")\n"
           "  --delai MS             délai de chaque exécution, en ms ("
        << d.delaiMs
        << ") ; autant de secondes de calcul\n"
           "  --memoire MIO          mémoire de chaque exécution ("
        << d.memoireMio
        << " Mio ; 0 : sans limite)\n"
           "  --pile MIO             pile de chaque exécution ("
        << d.pileMio
        << " Mio)\n"
           "  --taille-fichier MIO   plus grand fichier écrit ("
        << d.fichierMio
        << " Mio)\n"
           "  --fichiers-ouverts N   descripteurs ouverts ("
        << d.fichiersOuverts
        << ")\n"
           "  --processus N          processus de chaque exécution ("
        << d.processus << " ; " << PROCESSUS_SANS_CGROUP
        << " sous root sans cgroup)\n"
           "  --travaux N            exécutions à la fois (les cœurs disponibles, "
           "ici "
        << d.ouvriers << ", " << OUVRIERS_MAXIMUM
        << " au plus)\n"
           "  --isolement            dans un bac à sable bwrap, ou pas du tout\n"
           "  --sans-isolement       sans bac à sable (par défaut : bac à sable s'il se "
           "peut)\n"
           "  --aussi-inutilisables  essaie aussi les entrées que le modèle refuse\n"
           "  --taille-max OCTETS    taille du plus grand essai ("
        << d.tailleMax
        << " ; un essai sur 25 passe 4096, 32768 ou 65536 octets, s'il le peut)\n"
           "  --env NOM=VALEUR       ajoute une variable à l'environnement fixe des "
           "solutions\n"
           "  --python CHEMIN        interpréteur des solutions .py ("
        << d.python
        << ")\n"
           "  -h, --help             cette aide\n"
           "  --version              la version de comparer\n"
           "avec --classe :\n"
           "  --delai-compilation MS délai de chaque compilation ("
        << d.delaiCompilationMs
        << ")\n"
           "  --tranche K/N          la K-ième de N parts de travail égal (estimé)\n"
           "rapports (une classe d'un élève pour un seul candidat) :\n";
    for (const Format& format : FORMATS) out << "  " << format.option << " F";
    out << "\n"
           "\n"
           "statut : 0 tous identiques, 1 une différence (ou une solution qui ne "
           "compile pas),\n"
           "2 mauvais usage, 3 échec du système\n";
}

}  // namespace comparer
