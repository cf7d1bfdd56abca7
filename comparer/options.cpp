/*
 * Turns the command line into an Options value, then turns that value into what the runs need:
 * their limits, their environment, the bound of a worker's group and the sentence the reports
 * show. Reading comes first and checks each number against its range, so the later functions
 * multiply and add without checking again. A reader that fails returns the French message to show,
 * and an empty optional means success. Sizes stay in MiB in Options and become bytes only when
 * limits are built. The help text is made from a default Options, so the defaults it prints follow
 * the structure's own.
 */
#include "comparer/options.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "comparer/comparer.hpp"
#include "comparer/rapport.hpp"

namespace comparer {

namespace {

// One MiB in bytes. The option table also uses it as a plain upper bound of 1,048,576, for counts
// as well as for sizes in MiB.
constexpr std::uint64_t MIO = std::uint64_t{1} << 20;
// A compiler needs more memory than a learner's program.
constexpr std::uint64_t MEMOIRE_COMPILATION_MIO = 2048;

// The decimal digits that make up the whole text, as an unsigned value.
std::optional<std::uint64_t> entierPositif(std::string_view texte) {
    // from_chars takes no sign, leading space or base prefix for an unsigned value, so "-1", "+1"
    // and " 1" are refused. Empty text and a number above 64 bits come back as an error.
    std::uint64_t valeur = 0;
    const auto [fin, erreur] =
        std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    // Parsing stops at the first character that is not a digit, so "12x" succeeds with 12;
    // comparing the end reached with the end of the text is what refuses it.
    if (erreur != std::errc{} || fin != texte.data() + texte.size()) return {};
    return valeur;
}

// The exercises' names joined by commas, for the messages about a missing or unknown program and
// for the help.
std::string nomsDesProgrammes() {
    std::string noms;
    for (const Modele& m : modeles())
        noms += (noms.empty() ? "" : ", ") + std::string(m.nom);
    return noms;
}

// "K/N", K from 1 to N.
bool lireTranche(const std::string& texte, Options& o) {
    const auto barre = texte.find('/');
    if (barre == std::string::npos) return false;
    const auto k = entierPositif(std::string_view(texte).substr(0, barre));
    // Only the first slash separates: "1/2/3" leaves "2/3" here, which is not a number and is
    // refused.
    const auto n = entierPositif(std::string_view(texte).substr(barre + 1));
    // Both numbers are checked before either is stored, so a refused share leaves o as it was.
    // "3/3" passes; "0/3" and "4/3" do not.
    if (!k || !n || *k < 1 || *k > *n || *n > 1'000'000) return false;
    o.tranche = *k;
    o.tranches = *n;
    return true;
}

// The options after the mode's own words, from i up to fin.
std::optional<std::string> lireLaSuite(const std::vector<std::string>& arguments,
                                       std::size_t& i, Options& o) {
    const bool classe = o.mode == Options::Mode::classe;
    const bool fusion = o.mode == Options::Mode::fusion;
    // Stops on "--" or at the end of the words, and leaves i there: the caller tells from it
    // whether a command follows.
    for (; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& option = arguments[i];
        if (!fusion && option == "--aussi-inutilisables") {
            o.aussiInutilisables = true;
            continue;
        }
        if (!fusion && option == "--env") {
            if (i + 1 >= arguments.size() || arguments[i + 1] == "--")
                return "valeur attendue après --env";
            const std::string& variable = arguments[++i];
            // The first equals sign ends the name, so a value may hold others or be empty: "A="
            // and "A=b=c" are accepted, "=b" and "A" are not.
            const auto egal = variable.find('=');
            if (egal == 0 || egal == std::string::npos)
                return "valeur invalide pour --env (NOM=VALEUR) : " + citer(variable);
            o.env.push_back(variable);
            continue;
        }
        if (!fusion && (option == "--isolement" || option == "--sans-isolement")) {
            // Both options write the same field, so the last one given wins.
            o.isolement = option == "--isolement" ? Isolement::exige : Isolement::aucun;
            continue;
        }
        // Each option's bounds keep every product made of it in range.
        struct Valeur {
            const char* nom;
            // Points into o, so that the entry found in the table also says where to write the
            // number.
            std::uint64_t* cible;
            std::uint64_t minimum;
            std::uint64_t maximum;
        };
        const Valeur valeurs[] = {
            {"--essais", &o.essais, 0, 1'000'000'000},
            {"--graine", &o.graine, 0, UINT64_MAX},
            {"--delai", &o.delaiMs, 1, 86'400'000},
            {"--memoire", &o.memoireMio, 0, MIO},
            {"--pile", &o.pileMio, 1, MIO},
            {"--taille-fichier", &o.fichierMio, 1, MIO},
            {"--fichiers-ouverts", &o.fichiersOuverts, 4, MIO},
            {"--processus", &o.processus, 1, MIO},
            {"--travaux", &o.travaux, 1, TRAVAUX_MAXIMUM},
            {"--delai-compilation", &o.delaiCompilationMs, 1, 86'400'000},
        };
        struct Texte {
            const char* nom;
            std::string* cible;
            // Whether the mode takes this option; where it does not, the option is reported as
            // unknown.
            bool permis;
        };
        const Texte textes[] = {
            {"--junit", &o.fichiers.junit, classe || fusion},
            {"--json", &o.fichiers.json, classe || fusion},
            {"--csv", &o.fichiers.csv, classe || fusion},
            {"--html", &o.fichiers.html, classe || fusion},
            {"--python", &o.python, classe},
        };
        const Valeur* v = nullptr;
        // In a merge no numeric option is matched, since nothing is run: "--essais" there ends as
        // an unknown option.
        for (const Valeur& possible : valeurs)
            if (!fusion && option == possible.nom) v = &possible;
        const Texte* t = nullptr;
        for (const Texte& possible : textes)
            if (possible.permis && option == possible.nom) t = &possible;
        // Kept out of the tables because its one value fills two fields, K and N.
        const bool tranche = classe && option == "--tranche";
        if (v == nullptr && t == nullptr && !tranche)
            return "option inconnue : " + citer(option);
        // A "--" is not taken as a value: it would swallow the mark that begins the command.
        if (i + 1 >= arguments.size() || arguments[i + 1] == "--") {
            return "valeur attendue après " + option;
        }
        // Moves i onto the value; the loop's own step then goes past it.
        const std::string& valeur = arguments[++i];
        if (tranche) {
            if (!lireTranche(valeur, o))
                return "valeur invalide pour --tranche (K/N, K de 1 à N) : " +
                       citer(valeur);
        } else if (t != nullptr) {
            if (valeur.empty()) return "valeur invalide pour " + option + " : « »";
            *t->cible = valeur;
        } else {
            const auto n = entierPositif(valeur);
            if (!n || *n < v->minimum || *n > v->maximum)
                return "valeur invalide pour " + option + " : " + citer(valeur);
            *v->cible = *n;
            // The target's address tells which option this was. The flag is set even when the
            // number given equals the default, so that reglagesDe keeps an explicit 64 where it
            // would lower an implied one.
            if (v->cible == &o.processus) o.processusDonne = true;
        }
    }
    return {};
}

// The CPU time that the wall-clock limit allows, rounded up to seconds.
std::uint64_t secondesDe(std::uint64_t ms) { return (ms + 999) / 1000; }

// Shared by runs and compilations, which differ in the delay passed in; the CPU time is derived
// from that same delay.
lanceur::Limites limitesDe(const Options& o, std::uint64_t delaiMs, unsigned travaux) {
    lanceur::Limites l;
    l.delai = std::chrono::milliseconds(static_cast<long long>(delaiMs));
    l.plafondSortie = PLAFOND_SORTIE;
    // At most 2^20 MiB times 2^20, or 2^40 bytes, which fits in 64 bits. A 0 stays 0, which stands
    // for no limit.
    l.memoire = o.memoireMio * MIO;
    l.pile = o.pileMio * MIO;
    // Rounding up keeps a short delay from giving zero seconds: 1 ms gives 1 s, 2000 ms gives 2 s
    // and 2001 ms gives 3 s.
    l.tempsCpu = secondesDe(delaiMs);
    l.tailleFichier = o.fichierMio * MIO;
    l.fichiersOuverts = o.fichiersOuverts;
    l.processus = limiteDeProcessus(o.processus, travaux);
    l.sansCore = true;
    return l;
}

// Which bound of the memory and processes is in force, in words.
std::string enGroupe(const Borne& b, bool borne) {
    if (!borne) return "sans cgroup : mémoire bornée par processus seulement";
    // The figures are those of the whole group, margins included: with the defaults, 576 Mio and
    // 72 tasks for a run limited to 512 Mio and 64 processes.
    return std::string("cgroup de ") +
           (b.memoire == 0 ? "mémoire sans limite"
                           : std::to_string(b.memoire >> 20) + " Mio") +
           " et " + std::to_string(b.taches) + " tâches par exécution, exécutant compris";
}

}  // namespace

// Reads the mode from the first word, then the options, then the command. Fields are written as
// they are read, so after a misuse o may be partly filled and is not to be used.
std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Options& o) {
    if (arguments.empty() || arguments[0] == "--") {
        return "programme attendu : " + nomsDesProgrammes();
    }
    // The first word not yet consumed: 1 after a program's name, 2 after --classe and its folder,
    // and past the last part for a merge.
    std::size_t i = 1;
    if (arguments[0] == "--classe") {
        o.mode = Options::Mode::classe;
        if (arguments.size() < 2 || arguments[1].empty())
            return "dossier attendu après --classe";
        o.classe = arguments[1];
        i = 2;
    } else if (arguments[0] == "--fusionner") {
        o.mode = Options::Mode::fusion;
        // The parts end at the first word that begins with "--", so they must come before the
        // options; a file so named can be given as "./--name".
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
    if (o.mode != Options::Mode::candidat) {
        // Words remain only if the options stopped at "--", so a class or a merge refuses even a
        // "--" with nothing after it.
        if (i < arguments.size()) return "pas de commande avec " + arguments[0];
        // Before any candidate runs: what the caller put at the reports'
        // paths.
        reperer(o.fichiers);
        return verifierLesChemins(o.fichiers);
    }
    // Covers both a missing "--", where i is the number of words, and a "--" that comes last.
    if (i + 1 >= arguments.size()) return "commande attendue après « -- »";
    // Everything after the first "--" is kept as it is, so the command may have its own options
    // and a further "--".
    o.commande.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      arguments.end());
    return {};
}

std::vector<std::string> environnementDesCandidats(const Options& o) {
    std::vector<std::string> variables = {std::string("PATH=") + CHEMINS_DES_CANDIDATS,
                                          "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "HOME=/tmp",
                                          "TMPDIR=/tmp"};
    for (const std::string& ajoutee : o.env) {
        // The name is kept with its equals sign, so that replacing "LANG=" does not also remove a
        // variable such as "LANGUAGE=".
        const std::string nom = ajoutee.substr(0, ajoutee.find('=') + 1);
        // Removing before appending leaves one entry per name: of two --env with the same name the
        // last one stands, and PATH or HOME can be replaced too.
        std::erase_if(variables,
                      [&](const std::string& v) { return v.rfind(nom, 0) == 0; });
        variables.push_back(ajoutee);
    }
    return variables;
}

// Room beside a run in its worker's group: the runner, bwrap, a shell.
constexpr std::uint64_t MARGE_DU_GROUPE_MIO = 64;
constexpr std::uint64_t TACHES_DU_GROUPE = 8;

Borne borneDesTravailleurs(const Options& o, bool compilation) {
    Borne b;
    const std::uint64_t mio =
        compilation ? std::max(o.memoireMio, MEMOIRE_COMPILATION_MIO) : o.memoireMio;
    // With --memoire 0 the field is not written, for a compilation either. With the default 512, a
    // run's group gets 576 MiB and a compilation's 2048 + 64 = 2112 MiB.
    if (o.memoireMio > 0) b.memoire = (mio + MARGE_DU_GROUPE_MIO) * MIO;
    b.taches = o.processus + TACHES_DU_GROUPE;
    return b;
}

// Without a control group a run's memory is bounded only per process, so
// the processes that it may have multiply it: unless asked for, it gets as
// few as a solution needs. Under root only, where the process limit is the
// run's own; as another user it is the user's, shared with everything else
// the user runs, and fewer would fail forks that have nothing to do with
// the run.
constexpr std::uint64_t PROCESSUS_SANS_CGROUP = 8;

// Works on a copy of the options, so that a lowered process count reaches the limits and the
// report's sentence alike, while the caller's options stay as given.
Reglages reglagesDe(const Options& demandees, bool isole, unsigned travaux, bool borne) {
    Options o = demandees;
    if (!borne && !o.processusDonne && geteuid() == 0)
        o.processus = PROCESSUS_SANS_CGROUP;
    Reglages r;
    r.essais = o.essais;
    r.graine = o.graine;
    r.aussiInutilisables = o.aussiInutilisables;
    r.limites = limitesDe(o, o.delaiMs, travaux);
    r.environnement = environnementDesCandidats(o);
    const auto mio = [](std::uint64_t n) { return std::to_string(n) + " Mio"; };
    const std::uint64_t accordee = memoireAccordee(o.memoireMio * MIO);
    // The two differ when comparer's own hard limit is the lower, or when no limit was asked for
    // but a hard one exists; the report then names the hard limit, in whole MiB.
    const std::string memoire =
        accordee != o.memoireMio * MIO
            ? mio(accordee >> 20) + " (la limite de comparer lui-même, ulimit -v)"
        : o.memoireMio == 0 ? "sans limite"
                            : mio(o.memoireMio);
    // Built from the adjusted copy, so the sentence says 8 processes when the count was lowered
    // for want of a control group.
    r.enVigueur = "délai " + std::to_string(o.delaiMs) + " ms, temps de calcul " +
                  std::to_string(secondesDe(o.delaiMs)) + " s, mémoire " + memoire +
                  ", pile " + mio(o.pileMio) + ", fichiers de " + mio(o.fichierMio) +
                  " au plus, " + std::to_string(o.fichiersOuverts) +
                  " fichiers ouverts, " + std::to_string(o.processus) + " processus ; " +
                  (isole ? "dans un bac à sable bwrap" : "sans isolement") + " ; " +
                  enGroupe(borneDesTravailleurs(o, false), borne) +
                  " ; environnement fixe" +
                  (o.env.empty() ? "" : ", plus " + enShell(o.env));
    return r;
}

namespace {

// Whether this process may raise its hard limits: CAP_SYS_RESOURCE among
// its effective capabilities.
bool peutReleverSesLimites() {
    // The capability's number in Linux, which is also its bit in the CapEff mask.
    constexpr unsigned CAP_SYS_RESOURCE = 24;
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);) {
        if (!ligne.starts_with("CapEff:")) continue;
        // Skips the seven characters of "CapEff:"; strtoull passes over the blank that follows and
        // reads the mask as hexadecimal.
        const unsigned long long effectives =
            std::strtoull(ligne.c_str() + 7, nullptr, 16);
        return ((effectives >> CAP_SYS_RESOURCE) & 1U) != 0;
    }
    // Without a readable status or a CapEff line the answer is no, so memoireAccordee still counts
    // the hard limit.
    return false;
}

}  // namespace

std::uint64_t memoireAccordee(std::uint64_t octets) {
    rlimit l{};
    // The request stands when the hard limit cannot be read, is infinite, or can be raised by this
    // process.
    if (getrlimit(RLIMIT_AS, &l) != 0 || l.rlim_max == RLIM_INFINITY ||
        peutReleverSesLimites())
        return octets;
    // Zero is tested apart because it means no limit: compared as a number it would look smaller
    // than the hard limit and be returned as it is.
    return octets == 0 || l.rlim_max < octets ? l.rlim_max : octets;
}

lanceur::Limites limitesDeCompilation(const Options& o, unsigned travaux) {
    lanceur::Limites l = limitesDe(o, o.delaiCompilationMs, travaux);
    // Raises a low limit to 2048 MiB and keeps a higher one. Zero is left alone, since the maximum
    // would turn "no limit" into a limit.
    if (l.memoire != 0) l.memoire = std::max(l.memoire, MEMOIRE_COMPILATION_MIO * MIO);
    return l;
}

void aider(std::ostream& out) {
    // Default options, read for the figures below; the number of workers among them is computed on
    // the machine that prints the help.
    const Options d;
    out << "usage : comparer PROGRAMME [OPTIONS] -- COMMANDE [ARGUMENTS...]\n"
           "        comparer --classe DOSSIER [OPTIONS] [RAPPORTS] [--tranche K/N]\n"
           "        comparer --fusionner PART.json... [RAPPORTS]\n"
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
           "sortie. --fusionner fait les rapports de la classe à partir des parts.\n"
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
        << d.travaux << ", " << TRAVAUX_MAXIMUM
        << " au plus)\n"
           "  --isolement            dans un bac à sable bwrap, ou pas du tout\n"
           "  --sans-isolement       sans bac à sable (par défaut : bac à sable s'il se "
           "peut)\n"
           "  --aussi-inutilisables  essaie aussi les entrées que le modèle refuse\n"
           "  --env NOM=VALEUR       ajoute une variable à l'environnement fixe des "
           "solutions\n"
           "  -h, --help             cette aide\n"
           "avec --classe :\n"
           "  --python CHEMIN        interpréteur des solutions .py ("
        << d.python
        << ")\n"
           "  --delai-compilation MS délai de chaque compilation ("
        << d.delaiCompilationMs
        << ")\n"
           "  --tranche K/N          la K-ième de N parts égales des paires\n"
           "rapports (avec --classe ou --fusionner) :\n"
           "  --junit F  --json F  --csv F  --html F\n"
           "\n"
           "statut : 0 tous identiques, 1 une différence (ou une solution qui ne "
           "compile pas),\n"
           "2 mauvais usage, 3 échec du système\n";
}

}  // namespace comparer
