#include "comparer/comparer.hpp"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>

#include "comparer/candidat.hpp"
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
constexpr int STATUT_MAUVAIS_USAGE = 2;

struct Options {
    const Modele* modele = nullptr;
    long essais = 1000;
    std::uint64_t graine = GRAINE_PAR_DEFAUT;
    long delaiMs = 2000;
    bool aussiInutilisables = false;
    std::vector<std::string> commande;
};

template <typename Entier>
std::optional<Entier> entierPositif(const std::string& texte) {
    Entier valeur{};
    const auto [fin, erreur] =
        std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (erreur != std::errc{} || fin != texte.data() + texte.size() || valeur < 0)
        return {};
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
        if (option != "--essais" && option != "--graine" && option != "--delai") {
            return "option inconnue : « " + option + " »";
        }
        if (i + 1 >= arguments.size() || arguments[i + 1] == "--") {
            return "valeur attendue après " + option;
        }
        const std::string& valeur = arguments[++i];
        bool lue = false;
        if (option == "--essais") {
            const auto n = entierPositif<long>(valeur);
            if (n) o.essais = *n;
            lue = n.has_value();
        } else if (option == "--graine") {
            const auto n = entierPositif<std::uint64_t>(valeur);
            if (n) o.graine = *n;
            lue = n.has_value();
        } else {
            const auto n = entierPositif<long>(valeur);
            if (n && *n > 0) o.delaiMs = *n;
            lue = n && *n > 0;
        }
        if (!lue) return "valeur invalide pour " + option + " : « " + valeur + " »";
    }
    if (i + 1 >= arguments.size()) return "commande attendue après « -- »";
    o.commande.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      arguments.end());
    return {};
}

// The candidate differs from the model: another output, another status, a
// run that did not end by itself, or, on unusable input, nothing on stderr.
bool differe(const Attendu& modele, const Execution& candidat) {
    if (candidat.delaiDepasse || candidat.tropDeSortie || candidat.signal != 0)
        return true;
    if (candidat.statut != modele.statut || candidat.sortie != modele.sortie) return true;
    return modele.statut == 2 && candidat.erreur.empty();
}

class Comparaison {
  public:
    Comparaison(const Options& o, std::ostream& out, std::ostream& err)
        : o_(o),
          out_(out),
          err_(err),
          progression_(&err == &std::cerr && isatty(STDERR_FILENO) == 1) {}

    int lancer() {
        const std::vector<std::string> cas = o_.modele->casFixes();
        long casJoues = 0;
        for (std::size_t k = 0; k < cas.size(); ++k) {
            const auto issue = essayer(cas[k], "cas fixe n° " + std::to_string(k + 1));
            if (issue == Issue::nonJoue) continue;
            if (issue != Issue::accord) return statutDe(issue);
            ++casJoues;
        }
        Hasard hasard(o_.graine);
        long essaisJoues = 0;
        for (long n = 1; n <= o_.essais; ++n) {
            montrerProgression(n);
            // An input that the model finds unusable is drawn again, unless
            // such inputs are asked for too.
            for (int tirage = 0; tirage < 50; ++tirage) {
                const auto issue =
                    essayer(o_.modele->generer(hasard), "essai n° " + std::to_string(n) +
                                                            " de la graine " +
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
    enum class Issue { accord, nonJoue, difference, lancementImpossible };

    static int statutDe(Issue issue) {
        return issue == Issue::difference ? STATUT_DIFFERENCE : STATUT_MAUVAIS_USAGE;
    }

    bool aJouer(const Attendu& attendu) const {
        return attendu.statut != 2 || o_.aussiInutilisables;
    }

    Execution executerCandidat(const std::string& entree) const {
        return executer(o_.commande, entree, std::chrono::milliseconds(o_.delaiMs),
                        PLAFOND_SORTIE);
    }

    Issue essayer(const std::string& entree, const std::string& ou) {
        const Attendu attendu = jouer(*o_.modele, entree);
        if (!aJouer(attendu)) return Issue::nonJoue;
        const Execution candidat = executerCandidat(entree);
        if (candidat.erreurLancement != 0) {
            effacerProgression();
            err_ << "comparer: impossible de lancer la commande : « " << o_.commande[0]
                 << " » : " << std::strerror(candidat.erreurLancement) << '\n';
            return Issue::lancementImpossible;
        }
        if (!differe(attendu, candidat)) return Issue::accord;
        effacerProgression();
        rapporter(entree, attendu, candidat, ou);
        return Issue::difference;
    }

    // Shrinks the input while the difference stays, then reports the last
    // run that showed it.
    void rapporter(const std::string& entree, const Attendu& attendu,
                   const Execution& candidat, const std::string& ou) {
        std::string plusPetite = entree;
        Attendu attenduFinal = attendu;
        Execution candidatFinal = candidat;
        long executions = 0;
        const Predicat toujoursDifferent = [&](const std::string& essai) {
            const Attendu a = jouer(*o_.modele, essai);
            if (!aJouer(a)) return false;
            ++executions;
            const Execution e = executerCandidat(essai);
            if (e.erreurLancement != 0 || !differe(a, e)) return false;
            attenduFinal = a;
            candidatFinal = e;
            plusPetite = essai;
            return true;
        };
        const std::string reduite =
            reduire(entree, toujoursDifferent,
                    std::chrono::steady_clock::now() + DUREE_REDUCTION);
        if (reduite != plusPetite) {
            // The last run that differed was on an input reduced further.
            attenduFinal = jouer(*o_.modele, reduite);
            candidatFinal = executerCandidat(reduite);
        }
        rapporterDifference(out_, std::string(o_.modele->nom),
                            ou + ", réduite en " + compter(executions, "exécution"),
                            reduite, attenduFinal, candidatFinal, o_.commande,
                            o_.delaiMs);
    }

    void montrerProgression(long n) {
        if (!progression_) return;
        err_ << "\rcomparer : " << o_.modele->nom << " : essai " << n << " sur "
             << o_.essais << std::flush;
    }

    void effacerProgression() {
        if (progression_) err_ << "\r\033[K" << std::flush;
    }

    const Options& o_;
    std::ostream& out_;
    std::ostream& err_;
    bool progression_;
};

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options o;
    if (const auto probleme = lireOptions(arguments, o)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    // A candidate that stops reading its input, or exits early, is normal.
    signal(SIGPIPE, SIG_IGN);
    Comparaison comparaison(o, out, err);
    return comparaison.lancer();
}

}  // namespace comparer
