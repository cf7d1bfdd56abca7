/*
 * Runs one candidate's command against its model and turns the outcome into a text and an exit
 * status. The team of workers starts first, because the settings are built from what it reports:
 * its isolation, its worker count and its bound. The evaluation then gets a single Travail, and
 * its one Bilan decides what is written.
 */
#include "comparer/ligne_de_commande/un_candidat.hpp"

#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "comparer/ligne_de_commande/lancement.hpp"
#include "comparer/ligne_de_commande/progression.hpp"
#include "comparer/ligne_de_commande/reglages.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/rapport.hpp"

namespace comparer {

int comparerUnCandidat(const Options& o, std::ostream& out, std::ostream& err,
                       bool (*arreter)()) {
    // No more workers than runs to make.
    const std::uint64_t runs = casFixes(*o.modele).size() + o.essais;
    Equipe equipe(static_cast<unsigned>(std::min(o.ouvriers, runs)), o.isolement,
                  borneDesTravailleurs(o, false));
    if (const auto statut = demarrerLesEssais(equipe, o.isolement, arreter, err))
        return *statut;
    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.ouvriers(), equipe.borne());
    Travail travail;
    travail.modele = o.modele;
    travail.commande = o.commande;
    // isatty answers for the process's own descriptor, not for err, so the address is compared
    // first: any other stream gets no progress line.
    Progression progression(err, &err == &std::cerr && isatty(STDERR_FILENO) == 1);
    Evaluation e = evaluer(
        {travail}, reglages, equipe, arreter,
        [&](const Avancement& a) { progression.candidat(o.modele->nom, a, o.essais); });
    progression.effacer();
    equipe.fermer();
    // An unfinished evaluation leaves here, before its first Bilan is read.
    if (const auto statut = statutSiInachevee(e, err)) return *statut;
    Bilan& b = e.bilans.front();
    // Comes before the switch, whose last case dereferences b.constat and prints b.rapport.
    redigerLeConstat(b, travail, reglages);
    switch (b.verdict) {
        case Verdict::ok:
            out << "comparer : " << o.modele->nom << " : "
                << compter(b.casJoues, "cas fixe") << " et "
                << compter(b.essaisJoues, "essai")
                << ", tous identiques au modèle (graine " << o.graine << ")\n";
            return STATUT_ACCORD;
        case Verdict::neDemarrePas:
            err << NOM << ": " << LANCEMENT_IMPOSSIBLE << " : " << citer(o.commande[0])
                << " : " << b.lancement << '\n';
            return STATUT_MAUVAIS_USAGE;
        default: {
            const bool couleur = &err == &std::cerr && isatty(STDOUT_FILENO) == 1;
            out << (couleur ? texteDuRapport(travail, *b.constat, reglages, true)
                            : b.rapport);
            return STATUT_DIFFERENCE;
        }
    }
}

}  // namespace comparer
