#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "comparer/bilan/bilan.hpp"

// What a teacher hands back: a folder per learner, with their results and
// nothing of any other learner's.

namespace comparer {

// The learner's part of the class: their pairs alone, and none of the inputs
// that the class shares (which name other learners).
Classe classeDeLEleve(const Classe& classe, const std::string& eleve);

// The learner's results in the form that autograding platforms read
// (Gradescope's results.json): a test per exercise handed in, its name, a
// status, a score out of 1, and its report as the output.
std::string resultatsAutomatiques(const Classe& deLEleve);

// Before any run: what is wrong with the folder of the learners' results,
// as a misuse line, or nothing. Its parent must be there, it must be a
// folder or nothing yet, and it must not be in the class's folder.
std::optional<std::string> verifierLesRetours(const std::string& dossier,
                                              const std::string& classe);

// In dossier (made when it is not there), a folder per learner of the
// class: rapport.txt (their grid and reports), page.html (their page) and
// results.json. False when one could not be written, with a line for each.
bool ecrireLesRetours(const Classe& classe, const std::string& dossier,
                      std::ostream& err);

}  // namespace comparer
