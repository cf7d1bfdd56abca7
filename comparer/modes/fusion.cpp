/*
 * Rebuilds one class from the shares that separate runs wrote, then publishes its reports. Each
 * share is read whole, parsed and checked alone, and the first bad one ends the merge. The shares
 * are then compared with each other, and their results joined only once they cover every pair
 * without gap or overlap. That step leans on the earlier check for the share numbers and for the
 * size and order of each share's results. The merged class is marked anew and, when a class folder
 * is given, completed with the shared inputs before it is published.
 */
#include "comparer/modes/fusion.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "comparer/classe/tranches.hpp"
#include "comparer/modes/classe.hpp"
#include "comparer/modes/demarrage.hpp"
#include "comparer/moteur/modeles.hpp"
#include "comparer/sorties/json.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

std::string nomDeLaTranche(const Classe& c) {
    return std::to_string(c.tranche) + "/" + std::to_string(c.tranches);
}

// What differs between two shares, when they are not of one class run, as
// the end of "« a » et « b » ...".
std::optional<std::string> difference(const Classe& a, const Classe& b) {
    if (a.eleves != b.eleves) return "ne sont pas de la même classe";
    if (a.exercices != b.exercices) return "n'ont pas les mêmes exercices";
    if (a.graine != b.graine) return "n'ont pas la même graine";
    if (a.essais != b.essais) return "n'ont pas le même nombre d'essais";
    if (a.tranches != b.tranches) return "n'ont pas le même nombre de parts";
    if (a.enVigueur != b.enVigueur) return "n'ont pas les mêmes limites ou le même mode";
    return {};
}

// What is wrong with a share on its own: a share number that cannot be,
// exercises that are not comparer's, or results that are not exactly the
// pairs of its share, learner by learner in the grid's order.
std::optional<std::string> incoherence(const Classe& part) {
    // Shares are numbered from 1, so 0 is refused as well as a number past the total.
    if (part.tranches == 0 || part.tranche == 0 || part.tranche > part.tranches)
        return "part " + nomDeLaTranche(part) + " impossible";
    // Some of comparer's exercises (--exercices), each once, in its order.
    std::vector<std::string> exercices;
    // The list is rebuilt in the order of modeles() from the names found exactly once. An unknown,
    // repeated or misplaced name makes it differ from the share's own: with models a then b, a
    // share listing b, a is rebuilt as a, b and refused.
    for (const Modele& m : modeles())
        if (std::count(part.exercices.begin(), part.exercices.end(), m.nom) == 1)
            exercices.emplace_back(m.nom);
    if (part.exercices.empty() || part.exercices != exercices)
        return "d'autres exercices que ceux de comparer";
    if (part.regle != REGLE_DES_TRANCHES)
        return "part découpée selon une autre règle que celle de ce comparer (" +
               citerDansUneLigne(part.regle.empty() ? "autant de paires par part"
                                                    : part.regle) +
               " au lieu de " + citerDansUneLigne(REGLE_DES_TRANCHES) + ")";
    // Not zero here, since an empty list was refused above; the divisions below need that.
    const std::size_t parEleve = exercices.size();
    const std::size_t debut = part.premiere;
    const std::size_t fin = part.fin;
    // The order of these tests matters: debut <= fin comes before the unsigned subtraction, which
    // would wrap, and the size of bilans is known to match before the loop indexes it.
    bool juste = debut <= fin && fin <= part.eleves.size() * parEleve &&
                 part.bilans.size() == fin - debut;
    // Pairs are numbered learner by learner: with 3 exercises, pair 7 is learner 7 / 3 = 2 and
    // exercise 7 % 3 = 1, both counted from 0.
    for (std::size_t k = debut; juste && k < fin; ++k) {
        const Bilan& b = part.bilans[k - debut];
        juste =
            b.eleve == part.eleves[k / parEleve] && b.exercice == exercices[k % parEleve];
    }
    if (!juste)
        return "des résultats qui ne sont pas ceux de sa part " + nomDeLaTranche(part);
    return {};
}

}  // namespace

// Needs at least one share, as parts[0] is read without a test, and noms in the same order as
// parts. On failure probleme holds the reason.
std::optional<Classe> assembler(std::vector<Classe> parts,
                                const std::vector<std::string>& noms,
                                std::string& probleme) {
    std::map<std::uint64_t, std::size_t> parTranche;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const auto autre = difference(parts[0], parts[i])) {
            probleme = citerDansUneLigne(noms[0]) + " et " + citerDansUneLigne(noms[i]) +
                       " " + *autre;
            return {};
        }
        // emplace keeps the entry already there, so on a repeated number deja still leads to the
        // first share's name.
        const auto [deja, nouvelle] = parTranche.emplace(parts[i].tranche, i);
        if (!nouvelle) {
            probleme = "part " + nomDeLaTranche(parts[i]) +
                       " en double : " + citerDansUneLigne(noms[deja->second]) + " et " +
                       citerDansUneLigne(noms[i]);
            return {};
        }
    }
    const std::uint64_t n = parts[0].tranches;
    // Stops at the first missing number, so a huge total costs at most one step more than there
    // are shares.
    for (std::uint64_t k = 1; k <= n; ++k) {
        if (parTranche.count(k) == 0) {
            probleme =
                "part " + std::to_string(k) + "/" + std::to_string(n) + " manquante";
            return {};
        }
    }
    // The shares follow each other from the first pair to the last.
    std::size_t suivante = 0;
    // The map yields the shares by number, whatever order they were given in. Each must begin
    // where the previous one ended: after pairs 0 to 3, fin is 4 and the next premiere must be 4,
    // shown as pair 5 in the message.
    for (const auto& [k, i] : parTranche) {
        if (parts[i].premiere != suivante) {
            probleme = "la part " + nomDeLaTranche(parts[i]) + " de " +
                       citerDansUneLigne(noms[i]) + " commence à la paire " +
                       std::to_string(parts[i].premiere + 1) + " au lieu de la paire " +
                       std::to_string(suivante + 1);
            return {};
        }
        suivante = parts[i].fin;
    }
    const std::size_t paires = parts[0].eleves.size() * parts[0].exercices.size();
    if (suivante != paires) {
        probleme = "la dernière part finit à la paire " + std::to_string(suivante) +
                   " au lieu de la paire " + std::to_string(paires);
        return {};
    }
    // Copied, not moved: the loop below still takes this share's results from parts.
    Classe classe = parts[parTranche.begin()->second];
    classe.bilans.clear();
    classe.tranche = 1;
    classe.tranches = 1;
    classe.premiere = 0;
    classe.fin = paires;
    // Joining by share number puts each result at the index of its pair, which ajouterLesCommunes
    // relies on to look up verdicts.
    for (const auto& [k, i] : parTranche)
        for (Bilan& b : parts[i].bilans) classe.bilans.push_back(std::move(b));
    return classe;
}

namespace {

// Far more than the share of the largest class: a file past it is no share.
constexpr std::size_t TAILLE_MAXIMALE_D_UNE_PART = std::size_t{256} << 20;

// The share's bytes: 0, or the errno of what failed (EFBIG past the bound);
// EINTR when arreter() said to stop during a read that waited (a pipe).
int lireLaPart(const std::string& nom, std::string& texte, bool (*arreter)()) {
    int fd = -1;
    while ((fd = open(nom.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR)
        if (arreter()) return EINTR;
    if (fd < 0) return errno;
    char tampon[1 << 16];
    int erreur = 0;
    for (;;) {
        const ssize_t n = read(fd, tampon, sizeof tampon);
        // An interrupted read is retried unless a stop was asked for; then, as on another error or
        // at the end of the data, the loop is left and the descriptor closed.
        if (n < 0 && errno == EINTR && !arreter()) continue;
        if (n < 0) erreur = errno;
        if (n <= 0) break;
        texte.append(tampon, static_cast<std::size_t>(n));
        // Checked after each block, so the text passes the bound by at most one buffer of 64 KiB.
        if (texte.size() > TAILLE_MAXIMALE_D_UNE_PART) {
            erreur = EFBIG;
            break;
        }
    }
    close(fd);
    return erreur;
}

}  // namespace

int fusionnerLesParts(const Requete& o, std::ostream& out, std::ostream& err,
                      bool (*arreter)()) {
    std::vector<Classe> parts;
    for (const std::string& nom : o.parts) {
        std::string texte;
        if (const int e = lireLaPart(nom, texte, arreter); e != 0) {
            // Asked before the message, so that a stop during the read is not reported as an
            // unreadable share.
            if (arreter()) return STATUT_INTERROMPU;
            err << NOM << ": part illisible : " << citerDansUneLigne(nom) << " : "
                << (e == EFBIG
                        ? "plus de " + std::to_string(TAILLE_MAXIMALE_D_UNE_PART >> 20) +
                              " Mio, ce n'est pas une part"
                        : std::string(std::strerror(e)))
                << '\n';
            return STATUT_MAUVAIS_USAGE;
        }
        std::string probleme;
        auto part = lireJson(texte, probleme);
        if (!part) {
            err << NOM << ": " << citerDansUneLigne(nom) << " : " << probleme << '\n';
            return STATUT_MAUVAIS_USAGE;
        }
        // Must precede assembler, which trusts the range and results of each share.
        if (const auto faute = incoherence(*part)) {
            err << NOM << ": " << citerDansUneLigne(nom) << " : " << *faute << '\n';
            return STATUT_MAUVAIS_USAGE;
        }
        parts.push_back(std::move(*part));
    }
    std::string probleme;
    // Each turn of the loop adds one share or returns, so o.parts names them index for index.
    auto classe = assembler(std::move(parts), o.parts, probleme);
    // The merged reports are made now, by this comparer.
    if (classe) marquerLaClasse(*classe);
    if (!classe) {
        err << NOM << ": " << probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    // Without the folder the merge still succeeds; only the search is left out, and said so.
    if (o.classe.empty()) {
        err << NOM
            << ": sans --classe DOSSIER, la fusion ne cherche pas les entrées communes "
               "aux solutions\n";
    } else if (const auto statut = ajouterLesCommunes(*classe, o, err, arreter)) {
        return *statut;
    }
    return publierLaClasse(*classe, o.fichiers, out, err, arreter);
}

}  // namespace comparer
