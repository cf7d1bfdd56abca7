#include "comparer/classe/plan.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <tuple>

#include "common/echec.hpp"
#include "comparer/classe/solutions.hpp"
#include "comparer/classe/tranches.hpp"
#include "comparer/moteur/dossier_de_solution.hpp"
#include "comparer/moteur/programmes_modeles.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// A source to compile into the scratch folder, in a folder of its pair's
// own, and the travail that runs its program.
Compilation aCompiler(const Solution& s, const std::string& exercice, std::size_t paire,
                      const std::string& brouillon, Travail& t) {
    Compilation c;
    c.paire = paire;
    c.dossier = brouillon + "/" + std::to_string(paire);
    mkdir(c.dossier.c_str(), 0700);
    c.programme = c.dossier + "/" + exercice;
    c.source = s.chemin;
    c.cpp = s.forme == Forme::cpp;
    t.commande = {c.programme};
    t.rejeu = {"./" + exercice};
    t.preparation = compilationDuRejeu(commandeDeCompilation(c, exercice), exercice,
                                       t.programmeDuRejeu);
    return c;
}

// Every pair's solution, in the grid's order: none where it is absent.
std::vector<std::optional<Solution>> solutionsDeLaClasse(const Classe& classe,
                                                         const std::string& dossier) {
    std::vector<std::optional<Solution>> solutions;
    for (const std::string& eleve : classe.eleves)
        for (const std::string& exercice : classe.exercices)
            solutions.push_back(trouverSolution(dossier + "/" + eleve, exercice));
    return solutions;
}

// The pairs of the class's share, by the work that their solutions are
// estimated to cost.
void delimiterLaTranche(Classe& classe,
                        const std::vector<std::optional<Solution>>& solutions,
                        std::uint64_t essais) {
    std::vector<std::uint64_t> executions;
    for (const std::string& exercice : classe.exercices)
        executions.push_back(casFixes(*trouverModele(exercice)).size() + essais);
    std::vector<std::uint64_t> couts;
    for (std::size_t k = 0; k < solutions.size(); ++k)
        couts.push_back(coutEstime(
            solutions[k] ? std::optional<Forme>(solutions[k]->forme) : std::nullopt,
            executions[k % executions.size()]));
    classe.regle = REGLE_DES_TRANCHES;
    std::tie(classe.premiere, classe.fin) =
        bornesDeLaTranche(couts, classe.tranche, classe.tranches);
}

// The learner's folder, read once for the solutions of the share that are
// theirs: its copy is every one of their runs' folder.
const DossierDeSolution& dossierDe(
    std::size_t eleve, const Classe& classe,
    const std::vector<std::optional<Solution>>& solutions, const std::string& dossier,
    std::optional<std::pair<std::size_t, DossierDeSolution>>& lu) {
    if (lu && lu->first == eleve) return lu->second;
    const std::size_t exercices = classe.exercices.size();
    std::vector<std::string> fichiers;
    for (std::size_t k = eleve * exercices; k < (eleve + 1) * exercices; ++k)
        if (solutions[k]) fichiers.push_back(solutions[k]->fichier);
    lu.emplace(eleve,
               copierLeDossierDeLEleve(dossier + "/" + classe.eleves[eleve], fichiers));
    return lu->second;
}

// The pair's runs, in the copy of the learner's folder: its program or
// script by its name there, a compiled one once it is there too.
void dansLeDossier(Travail& t, const Solution& s, const DossierDeSolution& dossier,
                   const Requete& o) {
    t.copie = dossier.copie;
    t.dossierMontre = dossier.montre;
    t.laisses = dossier.laisses;
    if (s.forme == Forme::executable) {
        t.commande = {"./" + s.fichier};
        t.rejeu = {s.chemin};
    } else if (s.forme == Forme::python) {
        t.commande = {o.python, s.fichier};
        t.rejeu = {o.python, s.chemin};
    }
}

// The exercise whose installed model program the solution's program is,
// byte for byte, from its folder's copy.
std::optional<std::string> copieDUnModele(const Solution& s, const DossierDeSolution& d) {
    if (s.forme != Forme::executable || !d.copie) return {};
    for (const lanceur::FichierCopie& f : *d.copie)
        if (f.chemin == s.fichier && f.contenu) return modeleDeMemesOctets(*f.contenu);
    return {};
}

// Why comparer cannot read the learner's folder (errno), or 0: a folder
// closed to it would look empty, every exercise absent.
int dossierIllisible(const std::string& dossier) {
    return faccessat(AT_FDCWD, dossier.c_str(), R_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Why the solution's file could not be read into its copy (errno), or 0.
int fichierIllisible(const Solution& s, const DossierDeSolution& copie) {
    for (const auto& [nom, erreur] : copie.illisibles)
        if (nom == s.fichier) return erreur;
    return 0;
}

// Whether the solution that is there is not run, its Bilan saying why: a
// file that comparer cannot read, a link out of the learner's folder, the
// model's own program.
bool refuser(Bilan& b, const Solution& s, const DossierDeSolution& copie) {
    if (const int erreur = fichierIllisible(s, copie)) {
        b.verdict = Verdict::illisible;
        b.lancement = "« " + s.fichier + " » : comparer ne peut pas lire ce fichier (" +
                      std::strerror(erreur) + ")";
        return true;
    }
    // A link that leads out of the learner's folder is not followed.
    if (!copie.lienSortant.empty()) {
        b.verdict = Verdict::lienExterne;
        b.lancement = "« " + copie.lienSortant +
                      " » : ce lien mène hors du dossier de l'élève, il n'est pas suivi";
        return true;
    }
    // A program handed in that is the model's own is no work of the learner's.
    if (const auto copiee = copieDUnModele(s, copie)) {
        b.verdict = Verdict::copieDuModele;
        b.lancement = "« " + s.fichier + " » est le programme modèle de " + *copiee +
                      ", octet pour octet";
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> lireLaClasse(const Requete& o, Classe& classe) {
    classe.dossier = o.classe;
    if (auto probleme = lireEleves(o.classe, classe.eleves)) return probleme;
    if (o.exercices.empty()) {
        for (const Modele& m : modeles()) classe.exercices.emplace_back(m.nom);
    } else {
        classe.exercices = o.exercices;
    }
    classe.graine = o.graine;
    classe.essais = o.essais;
    classe.tranche = o.tranche;
    classe.tranches = o.tranches;
    return {};
}

std::optional<int> planifier(Classe& classe, const Requete& o, const Brouillon& brouillon,
                             Plan& plan, std::ostream& err) {
    const std::string dossier = reel(o.classe);
    const auto solutions = solutionsDeLaClasse(classe, dossier);
    delimiterLaTranche(classe, solutions, o.essais);
    std::optional<std::pair<std::size_t, DossierDeSolution>> lu;
    for (std::size_t k = classe.premiere; k < classe.fin; ++k) {
        Bilan b;
        b.eleve = classe.eleves[k / classe.exercices.size()];
        const Modele& modele =
            *trouverModele(classe.exercices[k % classe.exercices.size()]);
        b.exercice = std::string(modele.nom);
        const auto& s = solutions[k];
        if (!s) {
            const int erreur = dossierIllisible(dossier + "/" + b.eleve);
            b.verdict = erreur == 0 ? Verdict::absent : Verdict::illisible;
            if (erreur != 0)
                b.lancement = "« " + b.eleve +
                              "/ » : comparer ne peut pas lire ce dossier (" +
                              std::strerror(erreur) + ")";
            classe.bilans.push_back(b);
            continue;
        }
        b.solution = s->fichier;
        const DossierDeSolution& copie =
            dossierDe(k / classe.exercices.size(), classe, solutions, dossier, lu);
        if (refuser(b, *s, copie)) {
            classe.bilans.push_back(b);
            continue;
        }
        Travail t;
        t.modele = &modele;
        dansLeDossier(t, *s, copie, o);
        if (s->forme == Forme::c || s->forme == Forme::cpp) {
            if (brouillon.chemin().empty()) {
                return commun::echecDuSysteme(
                    err, NOM,
                    "dossier de compilation : " +
                        std::string(std::strerror(brouillon.erreur())));
            }
            plan.compilations.push_back(
                aCompiler(*s, b.exercice, classe.bilans.size(), brouillon.chemin(), t));
        }
        b.commande = t.commandeMontree();
        if (s->forme == Forme::python) plan.python = true;
        plan.paires.push_back({classe.bilans.size(), t});
        classe.bilans.push_back(b);
    }
    return {};
}

std::optional<std::string> retirerCeQuiNeCompilePas(Plan& plan, Classe& classe) {
    for (const Compilation& c : plan.compilations) {
        Bilan& b = classe.bilans[c.paire];
        b.compilation = c.lignes;
        b.secondes += c.secondes;
        b.duree += c.secondes;
        if (!c.reussie) {
            // A source removed or closed since it was read is not the
            // learner's mistake in C.
            const int fd = open(c.source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int erreur = fd < 0 ? errno : 0;
            if (fd >= 0) close(fd);
            b.verdict = erreur == 0 ? Verdict::neCompilePas : Verdict::illisible;
            if (erreur != 0)
                b.lancement = "« " + b.solution +
                              " » : comparer ne peut plus lire ce fichier (" +
                              std::strerror(erreur) + ")";
            continue;
        }
        for (PaireDuPlan& e : plan.paires) {
            if (e.paire != c.paire) continue;
            e.travail.copie = avecLeProgramme(e.travail.copie, b.exercice, c.programme);
            if (!e.travail.copie)
                return "programme compilé illisible : " + citerDansUneLigne(c.programme) +
                       " : " + std::strerror(errno);
            e.travail.commande = {"./" + b.exercice};
        }
    }
    std::erase_if(plan.paires, [&](const PaireDuPlan& e) {
        const Verdict v = classe.bilans[e.paire].verdict;
        return v == Verdict::neCompilePas || v == Verdict::illisible;
    });
    return {};
}

}  // namespace comparer
