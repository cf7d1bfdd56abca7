#include "comparer/comparer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>

#include "common/echec.hpp"
#include "comparer/atelier.hpp"
#include "comparer/difference.hpp"
#include "comparer/modeles.hpp"
#include "comparer/rapport.hpp"
#include "comparer/reduction.hpp"

namespace comparer {

namespace {

constexpr std::uint64_t GRAINE_PAR_DEFAUT = 20261222;
constexpr std::size_t PLAFOND_SORTIE = std::size_t{64} << 20;
constexpr auto DUREE_REDUCTION = std::chrono::seconds(20);
constexpr int STATUT_ACCORD = 0;
constexpr int STATUT_DIFFERENCE = 1;
constexpr int STATUT_MAUVAIS_USAGE = commun::STATUT_ENTREE_INUTILISABLE;
// Stopped by a signal: not a status that is returned, the signal ends it.
constexpr int STATUT_INTERROMPU = -1;
constexpr std::uint64_t MIO = std::uint64_t{1} << 20;

// What a learner's exercise needs, with room: a Python interpreter fits in
// the memory, a deep recursion in the stack, any honest output in the file
// size; one process suffices, a few more are allowed.
struct Options {
    const Modele* modele = nullptr;
    std::uint64_t essais = 1000;
    std::uint64_t graine = GRAINE_PAR_DEFAUT;
    std::uint64_t delaiMs = 2000;
    std::uint64_t memoireMio = 512;  // 0: none
    std::uint64_t pileMio = 8;
    std::uint64_t fichierMio = 64;
    std::uint64_t fichiersOuverts = 64;
    std::uint64_t processus = 64;
    Isolement isolement = Isolement::automatique;
    bool aussiInutilisables = false;
    std::vector<std::string> commande;
};

// The CPU time that the wall-clock limit allows, rounded up to seconds.
std::uint64_t tempsCpuDe(const Options& o) { return (o.delaiMs + 999) / 1000; }

// The limits of each of the candidate's runs.
lanceur::Limites limitesDe(const Options& o) {
    lanceur::Limites l;
    l.delai = std::chrono::milliseconds(static_cast<long long>(o.delaiMs));
    l.plafondSortie = PLAFOND_SORTIE;
    l.memoire = o.memoireMio * MIO;
    l.pile = o.pileMio * MIO;
    l.tempsCpu = tempsCpuDe(o);
    l.tailleFichier = o.fichierMio * MIO;
    l.fichiersOuverts = o.fichiersOuverts;
    l.processus = limiteDeProcessus(o.processus);
    l.sansCore = true;
    return l;
}

// A signal that asks comparer to stop: the run in progress is stopped with
// all its processes, then comparer ends by the same signal.
volatile sig_atomic_t signalRecu = 0;

void noterSignal(int signal) { signalRecu = signal; }

bool arretDemande() { return signalRecu != 0; }

// The handlers of SIGINT, SIGTERM and SIGHUP for the time of a run, with no
// SA_RESTART, so that a wait for the runner is interrupted.
class Signaux {
  public:
    Signaux() {
        struct sigaction action {};
        action.sa_handler = noterSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(SIGNAUX); ++i)
            sigaction(SIGNAUX[i], &action, &avant_[i]);
    }
    ~Signaux() {
        for (std::size_t i = 0; i < std::size(SIGNAUX); ++i)
            sigaction(SIGNAUX[i], &avant_[i], nullptr);
    }
    Signaux(const Signaux&) = delete;
    Signaux& operator=(const Signaux&) = delete;

  private:
    static constexpr int SIGNAUX[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction avant_[std::size(SIGNAUX)]{};
};

// comparer's own pipes must never take the place of a standard stream that
// it was started without.
void ouvrirLesFluxFermes() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int nul = open("/dev/null", O_RDWR);
            if (nul >= 0 && nul != fd) close(nul);
        }
    }
}

// The decimal digits that make up the whole text, as an unsigned value.
std::optional<std::uint64_t> entierPositif(const std::string& texte) {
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

// Reads the command line; on misuse, returns what is wrong, in French.
std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Options& o) {
    if (arguments.empty() || arguments[0] == "--") {
        return "programme attendu : " + nomsDesProgrammes();
    }
    o.modele = trouverModele(arguments[0]);
    if (o.modele == nullptr) {
        return "programme inconnu : « " + arguments[0] + " » (" + nomsDesProgrammes() +
               ")";
    }
    std::size_t i = 1;
    for (; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& option = arguments[i];
        if (option == "--aussi-inutilisables") {
            o.aussiInutilisables = true;
            continue;
        }
        if (option == "--isolement" || option == "--sans-isolement") {
            o.isolement = option == "--isolement" ? Isolement::exige : Isolement::aucun;
            continue;
        }
        // Each option's bounds keep every product made of it in range.
        struct Valeur {
            const char* nom;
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
        };
        const Valeur* v = nullptr;
        for (const Valeur& possible : valeurs)
            if (option == possible.nom) v = &possible;
        if (v == nullptr) return "option inconnue : « " + option + " »";
        if (i + 1 >= arguments.size() || arguments[i + 1] == "--") {
            return "valeur attendue après " + option;
        }
        const std::string& valeur = arguments[++i];
        const auto n = entierPositif(valeur);
        if (!n || *n < v->minimum || *n > v->maximum)
            return "valeur invalide pour " + option + " : « " + valeur + " »";
        *v->cible = *n;
    }
    if (i + 1 >= arguments.size()) return "commande attendue après « -- »";
    o.commande.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      arguments.end());
    return {};
}

// How the runs of the candidate are made and limited, in the report's words.
std::string enVigueur(const Options& o, bool isole) {
    const auto mio = [](std::uint64_t n) { return std::to_string(n) + " Mio"; };
    return "délai " + std::to_string(o.delaiMs) + " ms, temps de calcul " +
           std::to_string(tempsCpuDe(o)) + " s, mémoire " +
           (o.memoireMio == 0 ? "sans limite" : mio(o.memoireMio)) + ", pile " +
           mio(o.pileMio) + ", fichiers de " + mio(o.fichierMio) + " au plus, " +
           std::to_string(o.fichiersOuverts) + " fichiers ouverts, " +
           std::to_string(o.processus) + " processus ; " +
           (isole ? "dans un bac à sable bwrap" : "sans isolement");
}

class Comparaison {
  public:
    Comparaison(const Options& o, Atelier& atelier, std::ostream& out, std::ostream& err)
        : o_(o),
          atelier_(atelier),
          limites_(limitesDe(o)),
          identite_(identiteDesCandidats(0)),
          out_(out),
          err_(err),
          progression_(&err == &std::cerr && isatty(STDERR_FILENO) == 1),
          couleur_(&err == &std::cerr && isatty(STDOUT_FILENO) == 1) {}

    int lancer() {
        const std::vector<std::string> cas = casFixes(*o_.modele);
        long casJoues = 0;
        for (std::size_t k = 0; k < cas.size(); ++k) {
            const auto issue = essayer(cas[k], "cas fixe n° " + std::to_string(k + 1));
            if (issue == Issue::nonJoue) continue;
            if (issue != Issue::accord) return statutDe(issue);
            ++casJoues;
        }
        Hasard hasard(o_.graine);
        long essaisJoues = 0;
        for (std::uint64_t n = 1; n <= o_.essais; ++n) {
            montrerProgression(n);
            // An input that the model finds unusable is drawn again, unless
            // such inputs are asked for too.
            for (int tirage = 0; tirage < 50; ++tirage) {
                const auto issue =
                    essayer(o_.modele->generer(hasard, tailleDeLEssai(n, o_.essais)),
                            "essai n° " + std::to_string(n) + " de la graine " +
                                std::to_string(o_.graine));
                if (issue == Issue::nonJoue) continue;
                if (issue != Issue::accord) return statutDe(issue);
                ++essaisJoues;
                break;
            }
        }
        effacerProgression();
        out_ << "comparer : " << o_.modele->nom << " : " << compter(casJoues, "cas fixe")
             << " et " << compter(essaisJoues, "essai")
             << ", tous identiques au modèle (graine " << o_.graine << ")\n";
        return STATUT_ACCORD;
    }

  private:
    enum class Issue {
        accord,
        nonJoue,
        difference,
        lancementImpossible,
        echec,
        interrompu
    };

    static int statutDe(Issue issue) {
        switch (issue) {
            case Issue::difference: return STATUT_DIFFERENCE;
            case Issue::echec: return commun::STATUT_ECHEC_SYSTEME;
            case Issue::interrompu: return STATUT_INTERROMPU;
            case Issue::accord:
            case Issue::nonJoue:
            case Issue::lancementImpossible: break;
        }
        return STATUT_MAUVAIS_USAGE;
    }

    bool aJouer(const Attendu& attendu) const {
        return attendu.statut != 2 || o_.aussiInutilisables;
    }

    // The candidate's run, or empty when comparer must stop (a signal) or
    // the runner is gone.
    std::optional<Execution> executerCandidat(const std::string& entree) {
        if (arretDemande()) return {};
        lanceur::Demande demande;
        demande.commande = o_.commande;
        demande.entree = entree;
        demande.limites = limites_;
        demande.identite = identite_;
        return atelier_.executer(demande, arretDemande);
    }

    // Why the run could not be made at all, when it could not.
    std::optional<Issue> echecDuLancement(const std::optional<Execution>& candidat) {
        if (!candidat) {
            if (arretDemande()) return Issue::interrompu;
            effacerProgression();
            commun::signaler(err_, NOM, commun::Probleme::echecSysteme,
                             "l'exécutant des essais s'est arrêté");
            return Issue::echec;
        }
        if (candidat->erreurSysteme != 0) {
            effacerProgression();
            commun::signaler(err_, NOM, commun::Probleme::echecSysteme,
                             std::strerror(candidat->erreurSysteme));
            return Issue::echec;
        }
        if (candidat->erreurLancement != 0) {
            effacerProgression();
            err_ << "comparer: impossible de lancer la commande : « " << o_.commande[0]
                 << " » : " << std::strerror(candidat->erreurLancement) << '\n';
            return Issue::lancementImpossible;
        }
        return {};
    }

    Issue essayer(const std::string& entree, const std::string& ou) {
        const Attendu attendu = jouer(*o_.modele, entree);
        if (!aJouer(attendu)) return Issue::nonJoue;
        const std::optional<Execution> candidat = executerCandidat(entree);
        if (const auto echec = echecDuLancement(candidat)) return *echec;
        const std::optional<Genre> genre = genreDe(attendu, *candidat);
        if (!genre) return Issue::accord;
        effacerProgression();
        return rapporter(entree, attendu, *candidat, *genre, ou);
    }

    // Shrinks the input while the same kind of difference stays, then
    // reports the last run that showed it.
    Issue rapporter(const std::string& entree, const Attendu& attendu,
                    const Execution& candidat, const Genre& genre,
                    const std::string& ou) {
        std::string plusPetite = entree;
        Attendu attenduFinal = attendu;
        Execution candidatFinal = candidat;
        long executions = 0;
        const Predicat toujoursDifferent = [&](const std::string& essai) {
            const Attendu a = jouer(*o_.modele, essai);
            if (!aJouer(a)) return false;
            ++executions;
            const std::optional<Execution> e = executerCandidat(essai);
            if (!e || e->erreurLancement != 0 || e->erreurSysteme != 0 ||
                genreDe(a, *e) != genre)
                return false;
            attenduFinal = a;
            candidatFinal = *e;
            plusPetite = essai;
            return true;
        };
        const std::string reduite =
            reduire(entree, toujoursDifferent,
                    std::chrono::steady_clock::now() + DUREE_REDUCTION);
        if (arretDemande()) return Issue::interrompu;
        if (reduite != plusPetite) {
            // The last run that differed was on an input reduced further.
            attenduFinal = jouer(*o_.modele, reduite);
            const std::optional<Execution> e = executerCandidat(reduite);
            if (const auto echec = echecDuLancement(e)) return *echec;
            candidatFinal = *e;
        }
        Contexte contexte;
        contexte.programme = std::string(o_.modele->nom);
        contexte.ouTrouvee = ou;
        contexte.executionsDeReduction = executions;
        contexte.commande = o_.commande;
        contexte.limites = limites_;
        contexte.enVigueur = enVigueur(o_, atelier_.isole());
        contexte.couleur = couleur_;
        rapporterDifference(out_, contexte, reduite, attenduFinal, candidatFinal);
        return Issue::difference;
    }

    void montrerProgression(std::uint64_t n) {
        if (!progression_) return;
        err_ << "\rcomparer : " << o_.modele->nom << " : essai " << n << " sur "
             << o_.essais << std::flush;
    }

    void effacerProgression() {
        if (progression_) err_ << "\r\033[K" << std::flush;
    }

    const Options& o_;
    Atelier& atelier_;
    lanceur::Limites limites_;
    lanceur::Identite identite_;
    std::ostream& out_;
    std::ostream& err_;
    bool progression_;
    bool couleur_;
};

// What --help writes: the usage, the exercises, every option with its
// default, the exit statuses.
void aider(std::ostream& out) {
    const Options d;
    out << "usage : comparer PROGRAMME [OPTIONS] -- COMMANDE [ARGUMENTS...]\n"
           "\n"
           "Essaie la COMMANDE (une solution de l'exercice PROGRAMME, lancée sans "
           "shell)\n"
           "sur les cas fixes de l'exercice puis sur des essais tirés au hasard, contre "
           "le\n"
           "modèle ; à la première différence, réduit l'entrée et la montre.\n"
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
        << d.processus
        << ")\n"
           "  --isolement            dans un bac à sable bwrap, ou pas du tout\n"
           "  --sans-isolement       sans bac à sable (par défaut : bac à sable s'il se "
           "peut)\n"
           "  --aussi-inutilisables  essaie aussi les entrées que le modèle refuse\n"
           "  -h, --help             cette aide\n"
           "\n"
           "statut : 0 tous identiques, 1 une différence, 2 mauvais usage, 3 échec du "
           "système\n";
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    ouvrirLesFluxFermes();
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        aider(out);
        return STATUT_ACCORD;
    }
    Options o;
    if (const auto probleme = lireOptions(arguments, o)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    const Signaux signaux;
    signalRecu = 0;
    Atelier atelier;
    const std::string raison = atelier.demarrer(o.isolement, o.commande);
    if (!atelier.demarre()) {
        if (o.isolement == Isolement::exige && !atelier.echecSysteme()) {
            err << NOM << ": bac à sable impossible : " << raison << '\n';
            return STATUT_MAUVAIS_USAGE;
        }
        commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                         "exécutant des essais : " + raison);
        return commun::STATUT_ECHEC_SYSTEME;
    }
    if (!raison.empty()) {
        err << NOM << ": bac à sable indisponible (" << raison
            << ") : essais sans isolement\n";
    }
    Comparaison comparaison(o, atelier, out, err);
    const int statut = comparaison.lancer();
    atelier.fermer();
    if (statut == STATUT_INTERROMPU) {
        // Ends as the signal would have ended it, the trial's processes
        // gone with the runner.
        out.flush();
        const int recu = signalRecu;
        signal(recu, SIG_DFL);
        raise(recu);
        return 128 + recu;
    }
    return statut;
}

}  // namespace comparer
