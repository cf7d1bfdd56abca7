/*
 * Guards the two ends of an evaluation: what would spoil it is looked for before any run, the
 * runners are started, and an unfinished evaluation is turned into a status. Where a function
 * returns an optional, empty means go on. The checks that return a text leave its printing to
 * their caller, while those that return a status have already written their message, an
 * interruption being silent. The isolation chosen for a class decides in turn how a failed start
 * is reported.
 */
#include "comparer/modes/demarrage.hpp"

#include <unistd.h>

#include <ctime>
#include <ostream>
#include <string>

#include "common/echec.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/moteur/programmes_modeles.hpp"
#include "comparer/statuts.hpp"
#include "comparer/version.hpp"

namespace comparer {

void marquerLaClasse(Classe& classe) {
    classe.version = VERSION;
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    char date[40] = "";
    if (localtime_r(&maintenant, &local) != nullptr &&
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S%z", &local) > 0) {
        // ISO 8601's offset has a colon: +01:00.
        std::string texte = date;
        // The full text has 24 characters, 19 for date and time and 5 for the offset, so index 22
        // falls between the offset's hours and minutes: +0200 becomes +02:00.
        if (texte.size() == 24) texte.insert(22, ":");
        classe.date = texte;
    }
    // The last byte is kept out of the call and stays zero, so the name is terminated even when
    // truncated.
    char hote[256] = "";
    if (gethostname(hote, sizeof hote - 1) == 0) classe.hote = hote;
}

std::optional<std::string> memoireTropPetite(const Requete& o) {
    // Enough for any model's program, with room to spare.
    constexpr std::uint64_t SUFFISANTE_MIO = 64;
    if (o.memoireMio == 0 || o.memoireMio >= SUFFISANTE_MIO ||
        o.mode == Requete::Mode::fusion)
        return {};
    for (const Modele& m : modeles()) {
        // The chosen model is recognised by its address: o.modele must point into what modeles()
        // returns.
        if (o.mode == Requete::Mode::candidat && &m != o.modele) continue;
        if (const auto mio = memoireDuModele(m, o.memoireMio))
            return "--memoire " + std::to_string(o.memoireMio) +
                   " : trop peu pour le programme modèle de " + std::string(m.nom) +
                   " lui-même, qui demande " + std::to_string(*mio) + " Mio au moins";
    }
    return {};
}

std::optional<std::string> procDUnAutreEspace(const Requete& o) {
    if (o.mode == Requete::Mode::fusion && o.classe.empty()) return {};
    char lien[32] = {};
    // readlink writes no terminating zero, so n alone bounds the text. A failed call leaves soi
    // empty, which equals no pid.
    const ssize_t n = readlink("/proc/self", lien, sizeof lien - 1);
    const std::string soi = n > 0 ? std::string(lien, static_cast<std::size_t>(n)) : "";
    if (soi == std::to_string(getpid())) return {};
    return "/proc n'est pas celui de l'espace de PID de comparer (comparer y est le n° " +
           std::to_string(getpid()) + ", /proc/self " +
           (soi.empty() ? std::string("n'existe pas") : "est le n° " + soi) +
           ") : ni le bac à sable ni la protection des processus ne tiennent ; lancez "
           "comparer où /proc est monté pour son espace (unshare --pid --fork "
           "--mount-proc, ou un conteneur)";
}

Isolement isolementDeLaClasse(Isolement demande) {
    return demande == Isolement::automatique ? Isolement::exige : demande;
}

std::optional<int> demarrerLesEssais(Equipe& equipe, Isolement isolement,
                                     bool (*arreter)(), std::ostream& err,
                                     bool enClasse) {
    // The text has two uses: why nothing started, or, when a runner did start, why it has no
    // sandbox.
    const std::string raison = equipe.demarrer(arreter);
    if (arreter()) return STATUT_INTERROMPU;
    if (!equipe.premier().demarre()) {
        // A system failure is reported as one even when the sandbox was required.
        if (isolement == Isolement::exige && !equipe.premier().echecSysteme()) {
            err << NOM << ": bac à sable impossible : " << raison;
            if (enClasse)
                err << " ; une classe n'est notée sans bac à sable qu'avec "
                       "--sans-isolement, où chaque solution voit les fichiers de la "
                       "machine et, hors root, agit avec les droits de qui lance "
                       "comparer";
            err << '\n';
            return STATUT_MAUVAIS_USAGE;
        }
        return commun::echecDuSysteme(err, NOM, "exécutant des essais : " + raison);
    }
    if (!raison.empty())
        err << NOM << ": bac à sable indisponible (" << raison
            << ") : essais sans isolement\n";
    return {};
}

std::optional<int> statutSiInachevee(const Evaluation& e, std::ostream& err) {
    if (e.interrompu) return STATUT_INTERROMPU;
    if (e.echec.empty()) return {};
    return commun::echecDuSysteme(err, NOM, e.echec);
}

}  // namespace comparer
