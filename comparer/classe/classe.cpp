#include "comparer/classe/classe.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <tuple>

#include "common/echec.hpp"
#include "comparer/classe/communes.hpp"
#include "comparer/classe/compilation.hpp"
#include "comparer/classe/solutions.hpp"
#include "comparer/classe/tranches.hpp"
#include "comparer/ligne_de_commande/lancement.hpp"
#include "comparer/ligne_de_commande/progression.hpp"
#include "comparer/ligne_de_commande/reglages.hpp"
#include "comparer/moteur/dossier_de_solution.hpp"
#include "comparer/moteur/programmes_modeles.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/rapport.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// What the share's pairs need: the sources to compile, then the pairs to
// run, each once.
struct Plan {
    std::vector<Compilation> compilations;
    std::vector<PaireARejouer> essais;

    std::vector<Travail> travaux() const {
        std::vector<Travail> t;
        t.reserve(essais.size());
        for (const PaireARejouer& e : essais) t.push_back(e.travail);
        return t;
    }
};

// The class as its folder and the options give it: its learners and
// exercises, what identifies the run; or why it cannot be read.
std::optional<std::string> lireLaClasse(const Options& o, Classe& classe) {
    classe.dossier = o.classe;
    if (auto probleme = lireEleves(o.classe, classe.eleves)) return probleme;
    for (const Modele& m : modeles()) classe.exercices.emplace_back(m.nom);
    classe.graine = o.graine;
    classe.essais = o.essais;
    classe.tranche = o.tranche;
    classe.tranches = o.tranches;
    return {};
}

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
    t.preparation = enShell(commandeDeCompilation(c, exercice));
    return c;
}

// Every pair's solution, in the grid's order: none where it is absent.
std::vector<std::optional<Solution>> solutionsDeLaClasse(const Classe& classe,
                                                         const std::string& dossier) {
    std::vector<std::optional<Solution>> solutions;
    for (const std::string& eleve : classe.eleves)
        for (const Modele& modele : modeles())
            solutions.push_back(trouverSolution(dossier + "/" + eleve, modele.nom));
    return solutions;
}

// The pairs of the class's share, by the work that their solutions are
// estimated to cost.
void delimiterLaTranche(Classe& classe,
                        const std::vector<std::optional<Solution>>& solutions,
                        std::uint64_t essais) {
    std::vector<std::uint64_t> executions;
    for (const Modele& modele : modeles())
        executions.push_back(casFixes(modele).size() + essais);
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
                   const Options& o) {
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

// Each pair of the share: absent, to compile, or to run; its Bilan in the
// grid's order. Nothing, or comparer's status when it cannot go on.
std::optional<int> planifier(Classe& classe, const Options& o, const Brouillon& brouillon,
                             Plan& plan, std::ostream& err) {
    const std::string dossier = reel(o.classe);
    const auto solutions = solutionsDeLaClasse(classe, dossier);
    delimiterLaTranche(classe, solutions, o.essais);
    std::optional<std::pair<std::size_t, DossierDeSolution>> lu;
    for (std::size_t k = classe.premiere; k < classe.fin; ++k) {
        Bilan b;
        b.eleve = classe.eleves[k / classe.exercices.size()];
        const Modele& modele = modeles()[k % classe.exercices.size()];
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
        if (const int erreur = fichierIllisible(*s, copie)) {
            b.verdict = Verdict::illisible;
            b.lancement = "« " + s->fichier +
                          " » : comparer ne peut pas lire ce fichier (" +
                          std::strerror(erreur) + ")";
            classe.bilans.push_back(b);
            continue;
        }
        // A link that leads out of the learner's folder is not followed.
        if (!copie.lienSortant.empty()) {
            b.verdict = Verdict::lienExterne;
            b.lancement =
                "« " + copie.lienSortant +
                " » : ce lien mène hors du dossier de l'élève, il n'est pas suivi";
            classe.bilans.push_back(b);
            continue;
        }
        // A program handed in that is the model's own is no work of the learner's.
        if (const auto copiee = copieDUnModele(*s, copie)) {
            b.verdict = Verdict::copieDuModele;
            b.lancement = "« " + s->fichier + " » est le programme modèle de " + *copiee +
                          ", octet pour octet";
            classe.bilans.push_back(b);
            continue;
        }
        Travail t;
        t.modele = &modele;
        dansLeDossier(t, *s, copie, o);
        if (s->forme == Forme::c || s->forme == Forme::cpp) {
            if (brouillon.chemin().empty()) {
                commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                                 "dossier de compilation : " +
                                     std::string(std::strerror(brouillon.erreur())));
                return commun::STATUT_ECHEC_SYSTEME;
            }
            plan.compilations.push_back(
                aCompiler(*s, b.exercice, classe.bilans.size(), brouillon.chemin(), t));
        }
        b.commande = t.commandeMontree();
        plan.essais.push_back({classe.bilans.size(), t});
        classe.bilans.push_back(b);
    }
    return {};
}

// The teacher's interpreter, before a Python solution is graded with it.
std::optional<int> verifierLInterpreteur(const Classe& classe, const Plan& plan,
                                         const Options& o, std::ostream& err) {
    const bool enPython =
        std::any_of(plan.essais.begin(), plan.essais.end(), [&](const PaireARejouer& e) {
            return classe.bilans[e.paire].solution.ends_with(".py");
        });
    if (!enPython || interpreteurTrouve(o.python)) return {};
    err << NOM << ": interpréteur des solutions .py introuvable : " << citer(o.python)
        << '\n';
    return STATUT_MAUVAIS_USAGE;
}

// What did not compile is not run: its Bilan says so. What did is run from
// the copy of its learner's folder, which it joins.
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
        for (PaireARejouer& e : plan.essais) {
            if (e.paire != c.paire) continue;
            e.travail.copie = avecLeProgramme(e.travail.copie, b.exercice, c.programme);
            if (!e.travail.copie)
                return "programme compilé illisible : " + citer(c.programme) + " : " +
                       std::strerror(errno);
            e.travail.commande = {"./" + b.exercice};
        }
    }
    std::erase_if(plan.essais, [&](const PaireARejouer& e) {
        const Verdict v = classe.bilans[e.paire].verdict;
        return v == Verdict::neCompilePas || v == Verdict::illisible;
    });
    return {};
}

// What a pair's Bilan keeps of its finding's runs once its report is
// written: the start of the candidate's output and stderr, so that a class
// of solutions that flood their output is not held whole in memory.
constexpr std::size_t SORTIE_GARDEE = std::size_t{1} << 20;

// The texts of a pair's finding, written as soon as it is made, then its
// outputs cut to what the reports need.
void conclure(Bilan& b, const Travail& travail, const Reglages& reglages) {
    redigerLeConstat(b, travail, reglages);
    if (!b.constat) return;
    for (std::string* texte :
         {&b.constat->candidat.sortie, &b.constat->candidat.erreur}) {
        if (texte->size() > SORTIE_GARDEE) {
            texte->resize(SORTIE_GARDEE);
            texte->shrink_to_fit();
        }
    }
}

// Each pair's Bilan from the evaluation, with what the class knew of it
// (the learner, the solution, the compilation).
void recopier(Evaluation& e, const Plan& plan, Classe& classe) {
    for (std::size_t k = 0; k < plan.essais.size(); ++k) {
        Bilan& b = classe.bilans[plan.essais[k].paire];
        Bilan& trouve = e.bilans[k];
        trouve.eleve = b.eleve;
        trouve.solution = b.solution;
        trouve.compilation = b.compilation;
        trouve.secondes += b.secondes;
        trouve.duree += b.duree;
        b = std::move(trouve);
    }
}

// The class read, its share's pairs planned, the runners started, the
// sources compiled, what did not compile marked: nothing, or comparer's
// status when it cannot go on.
std::optional<int> preparer(Classe& classe, Plan& plan, Equipe& equipe,
                            const Brouillon& brouillon, const Options& o,
                            bool (*arreter)(), std::ostream& err) {
    if (const auto probleme = lireLaClasse(o, classe)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    if (const auto statut = planifier(classe, o, brouillon, plan, err)) return *statut;
    if (const auto statut = verifierLInterpreteur(classe, plan, o, err)) return *statut;
    // The runners of the trials first: they tell whether there is a sandbox,
    // in which the compilers then run too.
    if (const auto statut = demarrerLesEssais(equipe, isolementDeLaClasse(o.isolement),
                                              arreter, err, true))
        return *statut;
    if (const auto panne =
            compiler(plan.compilations, brouillon.chemin(), o, equipe.isole(), arreter)) {
        if (arreter()) return STATUT_INTERROMPU;
        commun::signaler(err, NOM, commun::Probleme::echecSysteme, *panne);
        return commun::STATUT_ECHEC_SYSTEME;
    }
    if (arreter()) return STATUT_INTERROMPU;
    if (const auto panne = retirerCeQuiNeCompilePas(plan, classe)) {
        commun::signaler(err, NOM, commun::Probleme::echecSysteme, *panne);
        return commun::STATUT_ECHEC_SYSTEME;
    }
    return {};
}

// The inputs that the class shares, sought on its pairs: nothing, or
// comparer's status when the system failed those runs or it must stop.
std::optional<int> chercherLesCommunes(Classe& classe, const Plan& plan,
                                       const Reglages& reglages, Equipe& equipe,
                                       bool (*arreter)(), std::ostream& err,
                                       Progression* ligne = nullptr) {
    const auto echec = trouverLesCommunes(classe, plan.essais, reglages, equipe, arreter,
                                          [&](std::size_t faites, std::size_t toutes) {
                                              if (ligne != nullptr)
                                                  ligne->communes(faites, toutes);
                                          });
    if (ligne != nullptr) ligne->effacer();
    if (arreter()) return STATUT_INTERROMPU;
    if (!echec) return {};
    commun::signaler(err, NOM, commun::Probleme::echecSysteme, *echec);
    return commun::STATUT_ECHEC_SYSTEME;
}

}  // namespace

int comparerLaClasse(const Options& o, std::ostream& out, std::ostream& err,
                     bool (*arreter)(), bool progression) {
    Classe classe;
    Plan plan;
    Brouillon brouillon;
    Equipe equipe(static_cast<unsigned>(o.ouvriers), isolementDeLaClasse(o.isolement),
                  borneDesTravailleurs(o, false));
    if (const auto statut = preparer(classe, plan, equipe, brouillon, o, arreter, err))
        return *statut;
    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.ouvriers(), equipe.borne());
    classe.enVigueur = reglages.enVigueur;
    Progression ligne(err, progression);
    Evaluation e = evaluer(
        plan.travaux(), reglages, equipe, arreter,
        [&](const Avancement& a) { ligne.classe(a); },
        [&](Bilan& b, const Travail& t) { conclure(b, t, reglages); });
    ligne.effacer();
    if (const auto statut = statutSiInachevee(e, err)) return *statut;
    recopier(e, plan, classe);
    // A share sees only its own findings: the merge seeks what they share.
    if (classe.tranches == 1)
        if (const auto statut =
                chercherLesCommunes(classe, plan, reglages, equipe, arreter, err, &ligne))
            return *statut;
    equipe.fermer();
    return publierLaClasse(classe, o.fichiers, out, err, arreter);
}

std::optional<int> ajouterLesCommunes(Classe& classe, const Options& o, std::ostream& err,
                                      bool (*arreter)()) {
    Options toute = o;
    toute.tranche = 1;
    toute.tranches = 1;
    Classe refaite;
    Plan plan;
    Brouillon brouillon;
    Equipe equipe(static_cast<unsigned>(o.ouvriers), isolementDeLaClasse(o.isolement),
                  borneDesTravailleurs(o, false));
    if (const auto statut =
            preparer(refaite, plan, equipe, brouillon, toute, arreter, err))
        return *statut;
    if (refaite.eleves != classe.eleves) {
        err << NOM << ": " << citer(o.classe) << " n'a pas les élèves des parts\n";
        return STATUT_MAUVAIS_USAGE;
    }
    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.ouvriers(), equipe.borne());
    if (reglages.enVigueur != classe.enVigueur) {
        err << NOM << ": les limites de la fusion ne sont pas celles des parts : "
            << citer(reglages.enVigueur) << " au lieu de " << citer(classe.enVigueur)
            << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    // The pairs as the shares graded them; a solution handed in since, or
    // that compiles now and did not then, is not tried.
    std::erase_if(plan.essais, [&](const PaireARejouer& p) {
        const Verdict v = classe.bilans[p.paire].verdict;
        return v == Verdict::absent || v == Verdict::neCompilePas ||
               v == Verdict::illisible;
    });
    const auto statut = chercherLesCommunes(classe, plan, reglages, equipe, arreter, err);
    equipe.fermer();
    return statut;
}

}  // namespace comparer
