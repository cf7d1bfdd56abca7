#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace comparer {

// comparer PROGRAMME [OPTIONS] -- COMMANDE [ARGUMENTS...]
// Runs the candidate command on the program's fixed cases, then on random
// trials, against the model; on the first difference, shrinks the input and
// reports it. 0 when all agree, 1 on a difference, 2 on misuse (after one
// line on err), 3 when the system fails.
// comparer --classe DOSSIER [OPTIONS]: the same for every learner's
// solution of every exercise, with a grid and reports for other tools.
// comparer --fusionner PARTS...: those reports from the shares of a class.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace comparer
