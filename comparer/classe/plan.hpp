#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/classe/brouillon.hpp"
#include "comparer/classe/communes.hpp"
#include "comparer/classe/compilation.hpp"
#include "comparer/moteur/requete.hpp"

// A class, or one share of it, made a plan: its learners read, each pair
// absent, refused, to compile or to run.

namespace comparer {

// What the share's pairs need: the sources to compile, then the pairs to
// run, each once.
struct Plan {
    std::vector<Compilation> compilations;
    std::vector<PaireDuPlan> paires;
    bool python = false;  // a Python solution among them

    std::vector<Travail> candidats() const {
        std::vector<Travail> t;
        t.reserve(paires.size());
        for (const PaireDuPlan& e : paires) t.push_back(e.travail);
        return t;
    }
};
// The class as its folder and the request give it: its learners and
// exercises, what identifies the run; or why it cannot be read.
std::optional<std::string> lireLaClasse(const Requete& o, Classe& classe);

// Each pair of the share: absent, to compile, or to run; its Bilan in the
// grid's order. Nothing, or comparer's status when it cannot go on.
std::optional<int> planifier(Classe& classe, const Requete& o, const Brouillon& brouillon,
                             Plan& plan, std::ostream& err);

// What did not compile is not run: its Bilan says so. What did is run from
// the copy of its learner's folder, which it joins. Why the system failed
// that, or nothing.
std::optional<std::string> retirerCeQuiNeCompilePas(Plan& plan, Classe& classe);

}  // namespace comparer
