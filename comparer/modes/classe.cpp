#include "comparer/modes/classe.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include "common/echec.hpp"
#include "comparer/classe/plan.hpp"
#include "comparer/classe/solutions.hpp"
#include "comparer/modes/demarrage.hpp"
#include "comparer/modes/progression.hpp"
#include "comparer/moteur/reglages.hpp"
#include "comparer/rapport/rapport.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// The teacher's interpreter, before a Python solution is graded with it.
std::optional<int> verifierLInterpreteur(const Plan& plan, const Requete& o,
                                         std::ostream& err) {
    if (!plan.python || interpreteurTrouve(o.python)) return {};
    err << NOM << ": interpréteur des solutions .py introuvable : "
        << citerDansUneLigne(o.python) << '\n';
    return STATUT_MAUVAIS_USAGE;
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
    for (std::size_t k = 0; k < plan.paires.size(); ++k) {
        Bilan& b = classe.bilans[plan.paires[k].paire];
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
                            const Brouillon& brouillon, const Requete& o,
                            bool (*arreter)(), std::ostream& err) {
    if (const auto probleme = lireLaClasse(o, classe)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    if (const auto statut = planifier(classe, o, brouillon, plan, err)) return *statut;
    if (const auto statut = verifierLInterpreteur(plan, o, err)) return *statut;
    // The runners of the trials first: they tell whether there is a sandbox,
    // in which the compilers then run too.
    if (const auto statut = demarrerLesEssais(equipe, isolementDeLaClasse(o.isolement),
                                              arreter, err, true))
        return *statut;
    if (const auto panne =
            compiler(plan.compilations, brouillon.chemin(), o, equipe.isole(), arreter)) {
        if (arreter()) return STATUT_INTERROMPU;
        return commun::echecDuSysteme(err, NOM, *panne);
    }
    if (arreter()) return STATUT_INTERROMPU;
    if (const auto panne = retirerCeQuiNeCompilePas(plan, classe)) {
        return commun::echecDuSysteme(err, NOM, *panne);
    }
    return {};
}

// The inputs that the class shares, sought on its pairs: nothing, or
// comparer's status when the system failed those runs or it must stop.
std::optional<int> chercherLesCommunes(Classe& classe, const Plan& plan,
                                       const Reglages& reglages, Equipe& equipe,
                                       bool (*arreter)(), std::ostream& err,
                                       Progression* ligne = nullptr) {
    const auto echec = trouverLesCommunes(classe, plan.paires, reglages, equipe, arreter,
                                          [&](std::size_t faites, std::size_t toutes) {
                                              if (ligne != nullptr)
                                                  ligne->communes(faites, toutes);
                                          });
    if (ligne != nullptr) ligne->effacer();
    if (arreter()) return STATUT_INTERROMPU;
    if (!echec) return {};
    return commun::echecDuSysteme(err, NOM, *echec);
}

}  // namespace

int comparerLaClasse(const Requete& o, const Terminal& terminal, std::ostream& out,
                     std::ostream& err, bool (*arreter)()) {
    Classe classe;
    marquerLaClasse(classe);
    Plan plan;
    Brouillon brouillon;
    Equipe equipe(static_cast<unsigned>(o.ouvriers), isolementDeLaClasse(o.isolement),
                  borneDesTravailleurs(o, false));
    if (const auto statut = preparer(classe, plan, equipe, brouillon, o, arreter, err))
        return *statut;
    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.ouvriers(), equipe.borne());
    classe.enVigueur = reglages.enVigueur;
    Progression ligne(err, terminal.progression);
    Evaluation e = evaluer(
        plan.candidats(), reglages, equipe, arreter,
        [&](const Avancement& a) { ligne.classe(a); },
        [&](Bilan& b, std::size_t k) {
            // Its learner now: the report's files are named after them.
            b.eleve = classe.bilans[plan.paires[k].paire].eleve;
            conclure(b, plan.paires[k].travail, reglages);
        });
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

std::optional<int> ajouterLesCommunes(Classe& classe, const Requete& o, std::ostream& err,
                                      bool (*arreter)()) {
    Requete toute = o;
    toute.tranche = 1;
    toute.tranches = 1;
    toute.exercices = classe.exercices;
    Classe refaite;
    Plan plan;
    Brouillon brouillon;
    Equipe equipe(static_cast<unsigned>(o.ouvriers), isolementDeLaClasse(o.isolement),
                  borneDesTravailleurs(o, false));
    if (const auto statut =
            preparer(refaite, plan, equipe, brouillon, toute, arreter, err))
        return *statut;
    if (refaite.eleves != classe.eleves) {
        err << NOM << ": " << citerDansUneLigne(o.classe)
            << " n'a pas les élèves des parts\n";
        return STATUT_MAUVAIS_USAGE;
    }
    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.ouvriers(), equipe.borne());
    if (reglages.enVigueur != classe.enVigueur) {
        err << NOM << ": les limites de la fusion ne sont pas celles des parts : "
            << citerDansUneLigne(reglages.enVigueur) << " au lieu de "
            << citerDansUneLigne(classe.enVigueur) << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    // The pairs as the shares graded them; a solution handed in since, or
    // that compiles now and did not then, is not tried.
    std::erase_if(plan.paires, [&](const PaireDuPlan& p) {
        const Verdict v = classe.bilans[p.paire].verdict;
        return v == Verdict::absent || v == Verdict::neCompilePas ||
               v == Verdict::illisible;
    });
    const auto statut = chercherLesCommunes(classe, plan, reglages, equipe, arreter, err);
    equipe.fermer();
    return statut;
}

}  // namespace comparer
