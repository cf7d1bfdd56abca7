#pragma once
#include <string>
#include <vector>

// comparer called in this test's process, with the runner of this build.

namespace appel {

struct Issue {
    int statut;
    std::string sortie;
    std::string erreur;
};

// comparer::run on those arguments. Under the sanitizers the candidates are
// our sanitized programs, which cannot start under an address-space limit:
// the runs get none.
Issue comparer(const std::vector<std::string>& arguments);

}  // namespace appel
