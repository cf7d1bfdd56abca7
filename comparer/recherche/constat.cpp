#include "comparer/recherche/constat.hpp"

#include <cstddef>
#include <utility>

#include "comparer/recherche/reduction.hpp"

namespace comparer {

namespace {

// The runs of one shrinking, made in lots, and counted and paid for as
// making them one after the other would: a run after the one that decides
// a lot was made only because it could be made at once, and is not counted.
class Reduction {
  public:
    Reduction(Constat& c, const TypeDeDifference& type, bool lignesDUneSorte,
              const LancerEnLot& lancer, const Budget& budget)
        : c_(c),
          type_(type),
          lignesDUneSorte_(lignesDUneSorte),
          lancer_(lancer),
          budget_(budget),
          // A time-out is confirmed on its own, and each run of it lasts
          // the limit.
          repeter_(type.fin != FinDuCandidat::delai) {}

    bool enPanne() const { return enPanne_; }
    bool epuise() const {
        return enPanne_ || depense_ >= budget_.executions ||
               std::chrono::steady_clock::now() >= budget_.echeance;
    }

    // The first of the tries that shows the difference every time; c_ then
    // holds it, with both runs on it.
    std::optional<std::size_t> premier(const std::vector<std::string>& essais) {
        for (std::size_t debut = 0; debut < essais.size();) {
            const auto j = premierDuLot(essais, debut);
            if (!j || *j == essais.size()) return {};
            if (toujours(essais[*j], *premiereCourse_.attendu)) {
                c_.entree = essais[*j];
                c_.modele = *premiereCourse_.attendu;
                c_.candidat = *premiereCourse_.execution;
                return j;
            }
            debut = *j + 1;
        }
        return {};
    }

    // The smallest input run again, for the report to say how often it
    // shows; false when a run could not be made.
    bool rejouer() {
        if (!repeter_) return true;
        const std::vector<std::string> entrees(REJEUX_DU_CONSTAT, c_.entree);
        const std::vector<Attendu> connus(REJEUX_DU_CONSTAT, c_.modele);
        for (const Course& course :
             lancer_(entrees, connus, [](const Course&) { return false; })) {
            if (!course.execution) return false;
            ++c_.rejouee;
            if (montre(course)) ++c_.montree;
        }
        return true;
    }

  private:
    bool montre(const Course& course) const {
        return course.attendu && course.execution &&
               typeDeDifference(*course.attendu, *course.execution, lignesDUneSorte_) ==
                   type_;
    }

    // A run of shrinking, counted and paid for; false when it could not be
    // made, which ends shrinking.
    bool payer(const Course& course, std::size_t octetsDeLEntree) {
        ++c_.executionsDeReduction;
        if (!course.execution) {
            enPanne_ = true;
            return false;
        }
        if (course.execution->delaiDepasse) {
            depense_ += budget_.parDelai;
            return true;
        }
        depense_ += 1;
        if (budget_.octetsParExecution > 0)
            depense_ +=
                static_cast<long>((octetsDeLEntree + course.attendu->sortie.size()) /
                                  budget_.octetsParExecution);
        return true;
    }

    // The tries from debut on run in one lot, and paid for up to the first
    // whose run shows the difference (its place, which premiereCourse_
    // holds), essais.size() when none does; nothing when the runs are spent
    // or one failed. A try that the model does not play costs nothing.
    std::optional<std::size_t> premierDuLot(const std::vector<std::string>& essais,
                                            std::size_t debut) {
        const std::vector<std::string> entrees(
            essais.begin() + static_cast<std::ptrdiff_t>(debut), essais.end());
        const std::vector<Course> courses =
            lancer_(entrees, {}, [&](const Course& c) { return montre(c); });
        for (std::size_t k = 0; k < courses.size(); ++k) {
            if (depense_ >= budget_.executions) return {};
            if (!courses[k].faite) enPanne_ = true;  // a lot that stopped short
            if (enPanne_) return {};
            if (!courses[k].attendu) continue;
            if (!payer(courses[k], entrees[k].size())) return {};
            if (montre(courses[k])) {
                premiereCourse_ = courses[k];
                return debut + k;
            }
        }
        return essais.size();
    }

    // Kept only if it shows the difference every time: a crash that comes
    // and goes would otherwise lead shrinking anywhere.
    bool toujours(const std::string& essai, const Attendu& a) {
        if (!repeter_) return true;
        const std::vector<std::string> entrees(PASSAGES_D_UN_PAS - 1, essai);
        const std::vector<Attendu> connus(PASSAGES_D_UN_PAS - 1, a);
        const std::vector<Course> courses =
            lancer_(entrees, connus, [&](const Course& c) { return !montre(c); });
        for (const Course& course : courses) {
            if (!payer(course, essai.size()) || !montre(course)) return false;
        }
        return true;
    }

    Constat& c_;
    const TypeDeDifference& type_;
    bool lignesDUneSorte_;
    const LancerEnLot& lancer_;
    const Budget& budget_;
    bool repeter_;
    long depense_ = 0;
    bool enPanne_ = false;
    Course premiereCourse_;
};

}  // namespace

LancerEnLot unApresLAutre(JouerLeModele jouer, LancerLeCandidat lancer) {
    return [jouer = std::move(jouer), lancer = std::move(lancer)](
               const std::vector<std::string>& entrees,
               const std::vector<Attendu>& connus, const Suffit& suffit) {
        std::vector<Course> courses(entrees.size());
        for (std::size_t k = 0; k < entrees.size(); ++k) {
            Course& c = courses[k];
            c.faite = true;
            c.attendu = connus.empty() ? jouer(entrees[k]) : connus[k];
            if (!c.attendu) continue;
            c.execution = lancer(entrees[k], *c.attendu);
            if (!c.execution || suffit(c)) break;
        }
        return courses;
    };
}

std::optional<Constat> reduireLeConstat(Constat c, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const LancerEnLot& lancer,
                                        const Budget& budget, std::size_t largeur) {
    Reduction reduction(c, type, lignesDUneSorte, lancer, budget);
    Juge juge;
    juge.premier = [&](const std::vector<std::string>& essais) {
        return reduction.premier(essais);
    };
    juge.epuise = [&] { return reduction.epuise(); };
    juge.largeur = largeur;
    // c holds the last input that differed, which is the one reduire gives,
    // with both runs on it.
    reduire(c.entree, juge);
    if (reduction.enPanne()) return {};
    c.reductionBornee = std::chrono::steady_clock::now() >= budget.echeance;
    if (!reduction.rejouer()) return {};
    return c;
}

std::optional<Constat> reduireLeConstat(Constat c, const TypeDeDifference& type,
                                        bool lignesDUneSorte, const JouerLeModele& jouer,
                                        const LancerLeCandidat& lancer,
                                        const Budget& budget) {
    return reduireLeConstat(std::move(c), type, lignesDUneSorte,
                            unApresLAutre(jouer, lancer), budget, 1);
}

}  // namespace comparer
