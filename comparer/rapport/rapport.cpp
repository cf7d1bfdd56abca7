/*
 * Composes the report of a difference and the command that replays it, and stores both in a Bilan.
 * redigerLeConstat works in a fixed order: it words where the finding was made, writes the input
 * to a file when one is wanted, and only then builds the replay and the report, which read what
 * those steps set. texteDuRapport gathers the work, the finding and the settings into a Contexte,
 * from which rapporterDifference writes one section after another. Long lines, inputs and stderr
 * are shown through bounded windows, so a huge output still gives a readable report.
 */
#include "comparer/rapport/rapport.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>

#include "comparer/moteur/ouvrier.hpp"
#include "comparer/rapport/entree_entiere.hpp"
#include "comparer/recherche/difference.hpp"
#include "comparer/texte/format.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// Each line keeps its newline, so a missing final newline counts as a difference: "a\nb" gives
// "a\n" and "b". A final newline adds no empty line, and an empty text gives no lines.
std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) {
            l.push_back(texte.substr(debut));
            break;
        }
        l.push_back(texte.substr(debut, fin + 1 - debut));
        debut = fin + 1;
    }
    return l;
}

// At most this many characters of a line are shown on each side of where
// it differs; the agreeing lines before are shown up to this many.
constexpr std::size_t AUTOUR = 60;
constexpr std::size_t LIGNES_AVANT = 10;
constexpr std::size_t LIGNES_ERREUR = 10;
// In bytes. The same threshold decides whether the report shows the input whole and whether the
// replay may read it from a file, so an input that is cut on screen is still whole in one of the
// two places.
constexpr std::size_t ENTREE_MONTREE = 400;

struct LigneMontree {
    std::string texte;       // between quotes, cut around colonne
    std::size_t marque = 0;  // column of the caret in texte, quotes included
};

// Works in two passes: a window of bytes first, then a window of columns inside it. For byte 1000
// of a long ASCII line, the bytes kept are 760 to 1239, the difference is at column 240 of them,
// and columns 180 to 300 bound what is shown. octetEntier may equal the line's size, when the line
// is a prefix of the other one.
LigneMontree montrerAutour(const std::string& ligneEntiere, std::size_t octetEntier) {
    // Only a window of bytes around the difference is looked at, so that a
    // line of megabytes costs no more than a short one; it starts on a
    // character's first byte.
    std::size_t debutOctets = octetEntier > 4 * AUTOUR ? octetEntier - 4 * AUTOUR : 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; starting on one would show the rest of a
    // valid character as stray bytes.
    while (debutOctets > 0 && debutOctets < ligneEntiere.size() &&
           (static_cast<unsigned char>(ligneEntiere[debutOctets]) & 0xc0) == 0x80)
        ++debutOctets;
    const std::string ligne = ligneEntiere.substr(debutOctets, 8 * AUTOUR);
    const bool coupeeApres = debutOctets + ligne.size() < ligneEntiere.size();
    const std::size_t octet = octetEntier - debutOctets;

    const Vue v = voirEnColonnes(ligne);
    // Escapes make columns and bytes differ, so the byte offset is translated here. The min keeps
    // the index inside colonnes, whose last entry serves as the total width.
    const std::size_t colonne = v.colonnes[std::min(octet, v.colonnes.size() - 1)];
    const std::size_t total = v.colonnes.back();
    const std::size_t debut = colonne > AUTOUR ? colonne - AUTOUR : 0;
    const std::size_t fin = std::min(total, colonne + AUTOUR);
    const bool avant = debut > 0 || debutOctets > 0;
    LigneMontree m;
    m.texte = std::string(avant ? "…" : "") + "\"" + extrait(v, debut, fin) + "\"" +
              (fin < total || coupeeApres ? "…" : "");
    // One for the "…" when there is one, one for the opening quote, then the distance from the
    // window's start: 1 + 1 + 60 = 62 when the window starts 60 columns before the difference.
    m.marque = (avant ? 1 : 0) + 1 + (colonne - debut);
    return m;
}

// Right-aligned on four places; a longer number is written whole. The size is tested first because
// the subtraction is unsigned and would wrap.
std::string numero(std::size_t n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 4 ? 4 - s.size() : 0, ' ') + s;
}

// The lines of the candidate's stdout that its runner counted and did not
// keep, beyond those of what it kept.
std::size_t lignesLaissees(const Execution& candidat) {
    if (candidat.sortieLaissee == 0) return 0;
    // A kept line cut short goes on in what was left out.
    const bool coupee = !candidat.sortie.empty() && candidat.sortie.back() != '\n';
    // With "a\nb" kept and "c\nd" left out, one newline was counted and the end has none: 1 + 1 -
    // 1 = 1. The line "bc" is already among the kept ones, so only "d" is added.
    return static_cast<std::size_t>(candidat.lignesLaissees) +
           (candidat.laisseeSansRetour ? 1 : 0) - (coupee ? 1 : 0);
}

void ecrireSorties(std::ostream& out, const Contexte& c, const std::string& modele,
                   const Execution& candidat) {
    const std::vector<std::string> m = lignes(modele);
    const std::vector<std::string> k = lignes(candidat.sortie);
    std::size_t i = 0;
    while (i < m.size() && i < k.size() && m[i] == k[i]) ++i;
    // Both indexes reach the end together only when every line matched and the counts are equal; a
    // shorter output goes on to the comparison below.
    if (i == m.size() && i == k.size()) {
        out << "sorties identiques ("
            << compter(static_cast<long long>(m.size()), "ligne") << ")\n";
        return;
    }
    out << "sorties, ligne par ligne :\n";
    if (i > LIGNES_AVANT) {
        out << "       (" << compter(static_cast<long long>(i - LIGNES_AVANT), "ligne")
            << " identique" << (i - LIGNES_AVANT > 1 ? "s" : "") << " avant)\n";
    }
    for (std::size_t j = i > LIGNES_AVANT ? i - LIGNES_AVANT : 0; j < i; ++j)
        out << numero(j + 1) << "   " << montrerAutour(m[j], 0).texte << '\n';
    // An output that has ended is compared as an empty line, which puts the difference at its
    // first byte; the text printed for it is then "(fin de la sortie)" and not a pair of empty
    // quotes.
    const std::string lm = i < m.size() ? m[i] : "";
    const std::string lk = i < k.size() ? k[i] : "";
    const auto [pm, pk] = std::mismatch(lm.begin(), lm.end(), lk.begin(), lk.end());
    const auto octet = static_cast<std::size_t>(pm - lm.begin());
    const char* rouge = c.couleur ? "\033[31m" : "";
    const char* fin = c.couleur ? "\033[0m" : "";
    // Both lines are cut around the same byte, so the reader sees the same stretch of each.
    const LigneMontree vm = montrerAutour(lm, octet);
    const LigneMontree vk = montrerAutour(lk, octet);
    out << numero(i + 1) << " " << rouge << "!" << fin
        << " modèle   : " << (i < m.size() ? vm.texte : "(fin de la sortie)") << '\n';
    out << "     " << rouge << "!" << fin
        << " candidat : " << (i < k.size() ? vk.texte : "(fin de la sortie)") << '\n';
    const std::size_t marque = i < k.size() ? vk.marque : vm.marque;
    out << std::string(17 + marque, ' ') << rouge << "^" << fin
        << " première différence (ligne " << i + 1 << ", octet " << octet + 1 << ")\n";
    // The differing line itself is not counted: with 5 model lines and i = 2, two remain. The
    // comparison guards the unsigned subtraction when the output has already ended.
    const std::size_t resteM = m.size() > i + 1 ? m.size() - i - 1 : 0;
    const std::size_t resteK =
        (k.size() > i + 1 ? k.size() - i - 1 : 0) + lignesLaissees(candidat);
    if (resteM + resteK > 0) {
        out << "       (ensuite : " << compter(static_cast<long long>(resteM), "ligne")
            << " du modèle, " << compter(static_cast<long long>(resteK), "ligne")
            << " du candidat)\n";
    }
}

// A line of stderr as it is (quotes and backslashes too), its controls
// escaped, cut after 2 × AUTOUR characters.
std::string ligneDErreur(std::string ligne) {
    // The newline is dropped first, or it would be shown as an escape at the end of the line.
    if (!ligne.empty() && ligne.back() == '\n') ligne.pop_back();
    // 480 bytes are enough for the 120 columns shown, since a UTF-8 character takes at most four
    // bytes.
    const Vue v = voirEnColonnes(ligne.substr(0, 8 * AUTOUR), false);
    return extrait(v, 0, 2 * AUTOUR) + (v.colonnes.back() > 2 * AUTOUR ? "…" : "");
}

// The first lines of stderr and its last ones: a traceback ends with what
// went wrong. Only a bounded start and end are read, which is what the
// runner keeps of a long one, end to end.
void ecrireErreur(std::ostream& out, const Execution& candidat) {
    const std::string& erreurEntiere = candidat.erreur;
    if (erreurEntiere.empty()) return;
    // 9600 bytes, for the start and again for the end.
    constexpr std::size_t borne = 16 * LIGNES_ERREUR * AUTOUR;
    static_assert(borne <= ERREUR_GARDEE, "the runner keeps what is read here");
    // The size of all that the candidate wrote, kept or not, so that a stderr the runner cut
    // counts as long and its true size is printed.
    const std::uint64_t taille = erreurEntiere.size() + candidat.erreurLaissee;
    const std::vector<std::string> debut = lignes(erreurEntiere.substr(0, borne));
    // Up to 20 lines within the bound are printed whole, since ten first and ten last would
    // already cover them.
    const bool longue = debut.size() > 2 * LIGNES_ERREUR || taille > borne;
    out << "sortie d'erreur du candidat";
    if (longue)
        out << " (" << compter(static_cast<long long>(taille), "octet") << ", ses "
            << LIGNES_ERREUR << " premières lignes et ses " << LIGNES_ERREUR
            << " dernières)";
    out << " :\n";
    if (!longue) {
        for (const std::string& ligne : debut) out << "  " << ligneDErreur(ligne) << '\n';
        return;
    }
    for (std::size_t j = 0; j < std::min(debut.size(), LIGNES_ERREUR); ++j)
        out << "  " << ligneDErreur(debut[j]) << '\n';
    out << "  …\n";
    const std::size_t depuis =
        erreurEntiere.size() > borne ? erreurEntiere.size() - borne : 0;
    std::vector<std::string> fin = lignes(erreurEntiere.substr(depuis));
    // When the read starts inside the text, its first line is most likely a fragment, and showing
    // it would pass it off as a whole line.
    if (depuis > 0 && !fin.empty()) fin.erase(fin.begin());  // cut short by the bound
    for (std::size_t j = fin.size() > LIGNES_ERREUR ? fin.size() - LIGNES_ERREUR : 0;
         j < fin.size(); ++j)
        out << "  " << ligneDErreur(fin[j]) << '\n';
}

// The place at or before i where a UTF-8 character starts.
std::size_t avantUnCaractere(const std::string& s, std::size_t i) {
    // Steps back over continuation bytes: in the two bytes of "é", index 1 gives 0. An index equal
    // to the size is returned unchanged.
    while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80)
        --i;
    return i;
}

// The smallest input, under its size and the runs that shrinking took: a
// long one by its start and its end, which a file, or else the replay
// command, holds whole.
void montrerLEntree(std::ostream& out, const Contexte& c, const std::string& entree) {
    out << "entrée la plus petite trouvée ("
        << compter(static_cast<long long>(entree.size()), "octet") << ", après "
        << compter(c.executionsDeReduction, "exécution") << " de réduction) :\n  ";
    if (entree.size() <= ENTREE_MONTREE) {
        out << montrerAuTerminal(entree) << '\n';
        return;
    }
    // About the first 266 bytes and the last 133. Stepping back shortens the start and lengthens
    // the end, so a character on a cut is shown whole in one part. The size test above keeps the
    // subtraction from wrapping and the two parts from overlapping.
    const std::size_t debut = avantUnCaractere(entree, ENTREE_MONTREE * 2 / 3);
    const std::size_t fin = avantUnCaractere(entree, entree.size() - ENTREE_MONTREE / 3);
    out << montrerAuTerminal(entree.substr(0, debut)) << " … "
        << montrerAuTerminal(entree.substr(fin)) << '\n'
        << (c.fichier.empty()
                ? std::string("  (entrée entière dans la commande de rejeu)")
                : "  (entrée entière dans " + citerDansUneLigne(c.fichier) + ")")
        << '\n';
}

// The model's own time on an input, as a person reads it.
std::string tempsDuModele(double secondes) {
    // A negative time is the default in Contexte and means that none was measured.
    if (secondes < 0) return "un temps inconnu";
    // Without this case a very short time would round to "0 ms".
    if (secondes < 0.001) return "moins d'une milliseconde";
    return std::to_string(std::llround(secondes * 1000)) + " ms";
}

// A signal, by name, or the limit that sent it.
std::string issueDuSignal(int signal, const lanceur::Limites& limites) {
    // The system sends SIGXCPU and SIGXFSZ when a process goes past its CPU time or file size
    // limit, so the limit is named rather than the signal.
    if (signal == SIGXCPU)
        return "arrêté à la limite de temps de calcul (" +
               std::to_string(limites.tempsCpu) + " s)";
    if (signal == SIGXFSZ)
        return "arrêté à la limite de taille de fichier (" +
               std::to_string(limites.tailleFichier >> 20) + " Mio)";
    // This glibc function gives the name without its prefix, and null for a signal it does not
    // know, in which case only the number and the description are written. On Linux, 11 gives
    // "SIGSEGV, " before the description.
    const char* abrege = sigabbrev_np(signal);
    return "tué par le signal " + std::to_string(signal) + " (" +
           (abrege != nullptr ? std::string("SIG") + abrege + ", " : "") +
           strsignal(signal) + ")";
}

}  // namespace

// finDuCandidat settles which cause wins when a run has several. rapporterDifference asks it too
// for its first line, so the headline and the status line agree.
std::string issueDuCandidat(const Execution& e, const lanceur::Limites& limites) {
    switch (finDuCandidat(e)) {
        case FinDuCandidat::delai:
            return "arrêté après le délai de " + std::to_string(limites.delai.count()) +
                   " ms";
        case FinDuCandidat::plafond:
            return "arrêté après plus de " + std::to_string(limites.plafondSortie >> 20) +
                   " Mio écrits";
        case FinDuCandidat::signal: return issueDuSignal(e.signal, limites);
        case FinDuCandidat::statut: break;
    }
    return "statut " + std::to_string(e.statut);
}

void rapporterDifference(std::ostream& out, const Contexte& c, const std::string& entree,
                         const Attendu& modele, const Execution& candidat) {
    const bool delai = finDuCandidat(candidat) == FinDuCandidat::delai;
    if (delai) {
        out << "comparer : " << c.programme << " : le candidat dépasse le délai de "
            << c.limites.delai.count() << " ms (" << c.ouTrouvee
            << ") ; sur cette entrée le modèle répond en "
            << tempsDuModele(c.secondesDuModele) << "\n";
    } else {
        out << "comparer : " << c.programme << " : le candidat diffère du modèle ("
            << c.ouTrouvee << ")\n";
    }
    montrerLEntree(out, c, entree);
    // Printed only when some replays did not show the difference; with both counts left at 0
    // nothing is said.
    if (c.montree < c.rejouee)
        out << "  (la différence ne se montre pas à chaque fois : rejouée " << c.rejouee
            << " fois sur cette entrée, elle s'y montre " << c.montree << " fois)\n";
    if (c.reductionBornee)
        out << "  (réduction arrêtée par sa limite de temps, la machine étant chargée : "
               "une "
               "entrée plus petite peut montrer la même différence)\n";
    // A candidate stopped before it wrote anything has no line to compare, so the length of the
    // model's output is given instead. Partial output still goes through the comparison.
    if (delai && candidat.sortie.empty()) {
        out << "sorties : le candidat n'a rien écrit avant d'être arrêté ; le modèle "
               "écrit "
            << compter(static_cast<long long>(lignes(modele.sortie).size()), "ligne")
            << "\n";
    } else {
        ecrireSorties(out, c, modele.sortie, candidat);
    }
    out << "modèle : statut " << modele.statut
        << " ; candidat : " << issueDuCandidat(candidat, c.limites) << '\n';
    if (c.delaiConfirme)
        out << "  (délai confirmé : sur l'entrée trouvée, le candidat a calculé pendant "
               "tout le délai, ou, relancé avec un délai triple, l'a dépassé de "
               "nouveau)\n";
    if (modele.sortie == candidat.sortie) {
        out << (finitCommeLeModele(modele, candidat)
                    ? "  (sorties et statuts identiques : le candidat n'écrit rien "
                      "sur sa sortie d'erreur)\n"
                    : "  (sorties identiques : seule la fin diffère)\n");
    }
    ecrireErreur(out, candidat);
    out << "limites de chaque exécution : " << c.enVigueur << '\n';
    if (c.laisses > 0)
        out << "  (dossier de la solution : "
            << compter(static_cast<long long>(c.laisses), "fichier")
            << " hors de sa copie : au-delà de ses bornes, ou des liens qui en "
               "sortent)\n";
    out << "pour rejouer :\n";
    // On a line of its own, to be run first; the command stored by redigerLeConstat joins the two
    // with && instead.
    if (!c.preparation.empty()) out << "  " << c.preparation << '\n';
    // A short input stays in the command even when a file holds it, so the replay does not depend
    // on that file.
    out << "  "
        << commandeDeRejeu(entree, c.commande, c.environnement, c.limites.delai,
                           c.programmeDuRejeu, c.adressesFixes,
                           entree.size() > ENTREE_MONTREE ? c.fichier : "")
        << '\n';
}

std::string ouTrouvee(const Constat& constat, const Travail& travail,
                      const Reglages& reglages) {
    // Ranks run through the fixed cases first, then the random trials, and count from 0. With
    // three fixed cases, rank 2 is "cas fixe n° 3" and rank 3 is "essai n° 1".
    const std::vector<std::string> cas = casFixes(*travail.modele);
    if (constat.rang < cas.size())
        return "cas fixe n° " + std::to_string(constat.rang + 1) + " : " +
               citerDansUneLigne(cas[constat.rang]);
    return "essai n° " + std::to_string(constat.rang - cas.size() + 1) +
           " de la graine " + std::to_string(reglages.graine);
}

// Reads constat.ouTrouvee and constat.fichier as they stand, so both must be set before the call,
// as redigerLeConstat does. Only couleur comes from the caller, which lets the same finding be
// written again for a terminal.
std::string texteDuRapport(const Travail& travail, const Constat& constat,
                           const Reglages& reglages, bool couleur) {
    Contexte contexte;
    contexte.programme = std::string(travail.modele->nom);
    contexte.ouTrouvee = constat.ouTrouvee;
    contexte.executionsDeReduction = constat.executionsDeReduction;
    contexte.commande = travail.commandeMontree();
    contexte.environnement = reglages.environnement;
    contexte.delaiConfirme = constat.delaiConfirme;
    contexte.reductionBornee = constat.reductionBornee;
    contexte.rejouee = constat.rejouee;
    contexte.montree = constat.montree;
    contexte.secondesDuModele = constat.secondesDuModele;
    contexte.preparation = travail.preparation;
    contexte.programmeDuRejeu = travail.programmeDuRejeu;
    contexte.laisses = travail.laisses;
    contexte.limites = reglages.limites;
    contexte.enVigueur = reglages.enVigueur;
    contexte.adressesFixes = reglages.adressesFixes;
    contexte.fichier = constat.fichier;
    contexte.couleur = couleur;
    std::ostringstream texte;
    rapporterDifference(texte, contexte, constat.entree, constat.modele,
                        constat.candidat);
    return texte.str();
}

void redigerLeConstat(Bilan& bilan, const Travail& travail, const Reglages& reglages) {
    // A pair without a finding leaves the bilan untouched.
    if (!bilan.constat) return;
    Constat& c = *bilan.constat;
    c.ouTrouvee = ouTrouvee(c, travail, reglages);
    // The whole input in a file: every one where a folder is asked for, a
    // long one anyway, which a report shows only the ends of.
    const bool longue = c.entree.size() > ENTREE_MONTREE;
    // The folder asked for wins, whatever the input's size; otherwise only a long input gets the
    // temporary one. An empty name, also what a failed temporary folder gives, means that no file
    // is written.
    const std::string dossier = !reglages.dossierDesEntrees.empty()
                                    ? reglages.dossierDesEntrees
                                : longue ? dossierTemporaireDesEntrees()
                                         : "";
    if (!dossier.empty()) {
        const std::string chemin = cheminDeLEntree(dossier, bilan.eleve, bilan.exercice);
        if (const int e = ecrireLEntree(dossier, chemin, c.entree); e != 0) {
            // A failed write is reported only when the folder was asked for. In either case
            // fichier is not set here, and without it the replay command carries the whole input.
            if (!reglages.dossierDesEntrees.empty())
                c.entreePerdue = citerDansUneLigne(chemin) + " : " + std::strerror(e);
        } else {
            c.fichier = chemin;
        }
    }
    // One sh command: a compiled solution's compilation first.
    c.rejeu = commandeDeRejeu(c.entree, travail.commandeMontree(), reglages.environnement,
                              reglages.limites.delai, travail.programmeDuRejeu,
                              reglages.adressesFixes, longue ? c.fichier : "");
    // With && the replay does not run on a program whose preparation failed.
    if (!travail.preparation.empty()) c.rejeu = travail.preparation + " && " + c.rejeu;
    // Comes last because the report quotes the place and the file set above. It is stored without
    // colour, so no terminal escapes of its own end up in the saved text.
    bilan.rapport = texteDuRapport(travail, c, reglages, false);
}

}  // namespace comparer
