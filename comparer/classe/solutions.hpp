#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comparer/moteur/dossier_de_solution.hpp"

// The class folder as comparer reads it: its learners, and each learner's
// solution of an exercise.

namespace comparer {

// The path with its links resolved, or as it is when it cannot be.
std::string reel(const std::string& chemin);

// The learners: the folders of the class folder, hidden ones aside, in the
// order of their names as a French reader sorts them; or why there are
// none.
std::optional<std::string> lireEleves(const std::string& dossier,
                                      std::vector<std::string>& eleves);

// How a solution is run.
enum class Forme { executable, python, c, cpp };

struct Solution {
    Forme forme;
    std::string fichier;  // its name in the learner's folder
    std::string chemin;   // its full path
};

// The learner's solution of the exercise: NAME (an executable file),
// NAME.py, NAME.c or NAME.cpp, the first found in that order.
std::optional<Solution> trouverSolution(const std::string& dossierEleve,
                                        std::string_view exercice);

// Whether the interpreter of the Python solutions can be started: a path to
// an executable file, or a name found where a candidate's run looks for it.
bool interpreteurTrouve(const std::string& python);

}  // namespace comparer
