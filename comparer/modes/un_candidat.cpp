/*
 * Runs one candidate against the model and turns the outcome into an exit status. The command's
 * folder is copied into a Travail, which comparerLeTravail can also receive ready-made; a team of
 * workers then evaluates it, and the resulting Bilan feeds the reports, the saved inputs and the
 * finding, in that order. A stage that yields a status of its own ends the comparison there, while
 * a report that could not be written only changes the last status.
 */
#include "comparer/modes/un_candidat.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "common/echec.hpp"
#include "comparer/modes/demarrage.hpp"
#include "comparer/modes/progression.hpp"
#include "comparer/moteur/dossier_de_solution.hpp"
#include "comparer/moteur/raison_du_lancement.hpp"
#include "comparer/moteur/reglages.hpp"
#include "comparer/moteur/uids.hpp"
#include "comparer/rapport/rapport.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// The candidate, run in a copy of its solution's folder; nothing, and one
// line, when its file cannot be read: the user's to mend (2), or the
// system's failure (3).
std::optional<int> preparer(const Requete& o, Travail& travail, std::ostream& err) {
    travail.modele = o.modele;
    const DossierDeSolution dossier = copierLeDossier(o.commande, false);
    // A file or folder that may not be read is told as a failed launch, with the same opening
    // words as the neDemarrePas verdict further down.
    if (dossier.erreur == EACCES) {
        err << NOM << ": " << LANCEMENT_IMPOSSIBLE << " : "
            << citerDansUneLigne(o.commande[0]) << " : "
            << raisonDuLancement(EACCES, identiteDesCandidats(0), o.commande[0]) << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    if (dossier.erreur != 0) {
        const std::string raison = "le dossier de la solution ne peut être copié : " +
                                   std::string(std::strerror(dossier.erreur));
        // ENOENT and EFBIG are the user's to mend, the latter being what copier gives for a named
        // file that opens but exceeds the runner's cap. Other errors end as a system failure.
        if (dossier.erreur != ENOENT && dossier.erreur != EFBIG) {
            return commun::echecDuSysteme(err, NOM, raison);
        }
        err << NOM << ": " << raison << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    travail.commande = dossier.commande;
    travail.copie = dossier.copie;
    travail.dossierMontre = dossier.montre;
    travail.laisses = dossier.laisses;
    // The command may have been rewritten for the copy: python3 ../rendu/sol.py runs there as
    // python3 ./sol.py. The words the user typed are kept here, since only they hold from the
    // current folder.
    if (dossier.copie) travail.rejeu = o.commande;
    return {};
}

// The candidate as a class of one learner, named by its command, for the
// reports that a class writes.
Classe classeDUnCandidat(const Requete& o, const Travail& travail, Bilan b,
                         const Reglages& reglages) {
    Classe c;
    marquerLaClasse(c);
    b.eleve = enShell(travail.commandeMontree());
    b.solution = b.eleve;
    c.eleves = {b.eleve};
    c.exercices = {b.exercice};
    c.graine = o.graine;
    c.essais = o.essais;
    c.fin = 1;
    c.enVigueur = reglages.enVigueur;
    // Moved last, because b.eleve and b.exercice are read above; b is this function's own copy, so
    // the caller's finding stays whole.
    c.bilans = {std::move(b)};
    return c;
}

}  // namespace

int comparerUnCandidat(const Requete& o, const Terminal& terminal, std::ostream& out,
                       std::ostream& err, bool (*arreter)()) {
    Travail travail;
    if (const auto statut = preparer(o, travail, err)) return *statut;
    return comparerLeTravail(o, travail, terminal, out, err, arreter);
}

int comparerLeTravail(const Requete& o, const Travail& travail, const Terminal& terminal,
                      std::ostream& out, std::ostream& err, bool (*arreter)()) {
    // No more workers than executions to make.
    const std::uint64_t executions = casFixes(*o.modele).size() + o.essais;
    // With 3 fixed cases, 5 trials and 16 workers asked for, 8 are requested. If there is nothing
    // to execute, Equipe raises 0 to one worker.
    Equipe equipe(static_cast<unsigned>(std::min(o.ouvriers, executions)), o.isolement,
                  borneDesTravailleurs(o, false));
    if (const auto statut = demarrerLesEssais(equipe, o.isolement, arreter, err))
        return *statut;
    // Taken from the started team rather than from the request, as an address-space limit may have
    // reduced the number of workers.
    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.ouvriers(), equipe.borne());
    Progression progression(err, terminal.progression);
    Evaluation e = evaluer(
        {travail}, reglages, equipe, arreter,
        [&](const Avancement& a) { progression.candidat(o.modele->nom, a, o.essais); });
    // The progress display shares err with the messages below, so it is cleared before any of
    // them.
    progression.effacer();
    equipe.fermer();
    if (const auto statut = statutSiInachevee(e, err)) return *statut;
    Bilan& b = e.bilans.front();
    // Must precede classeDUnCandidat, which copies b into the reports.
    redigerLeConstat(b, travail, reglages);
    // The reports first: a stdout that fails must not take them with it.
    bool perdu = rapportsDemandes(o.fichiers) &&
                 !ecrireLesRapports(classeDUnCandidat(o, travail, b, reglages),
                                    o.fichiers, err, arreter);
    // The call stands left of || so that the inputs are still written when a report has already
    // failed.
    perdu = !entreesEcrites(e.bilans, err) || perdu;
    // An interruption outranks a lost report, and no finding is then printed.
    if (arreter()) return STATUT_INTERROMPU;
    int statut = STATUT_DIFFERENCE;
    switch (b.verdict) {
        case Verdict::ok:
            out << "comparer : " << o.modele->nom << " : "
                << compter(b.casJoues, "cas fixe") << " et "
                << compter(b.essaisJoues, "essai")
                << ", tous identiques au modèle (graine " << o.graine << ")\n";
            statut = STATUT_ACCORD;
            break;
        case Verdict::neDemarrePas:
            err << NOM << ": " << LANCEMENT_IMPOSSIBLE << " : "
                << citerDansUneLigne(travail.commandeMontree()[0]) << " : " << b.lancement
                << '\n';
            statut = STATUT_MAUVAIS_USAGE;
            break;
        default: {
            out << (terminal.couleur ? texteDuRapport(travail, *b.constat, reglages, true)
                                     : b.rapport);
        }
    }
    // The finding has been printed even when a report was lost, but the system's failure replaces
    // the verdict's status.
    return perdu ? commun::STATUT_ECHEC_SYSTEME : statut;
}

}  // namespace comparer
