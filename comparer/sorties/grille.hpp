#pragma once
#include <iosfwd>
#include <string>

#include "comparer/bilan/bilan.hpp"

// The class for a person: the grid, and the reports of what failed.

namespace comparer {

// The heading of the totals: the column of what each learner passed, the
// line of what each exercise was passed by.
constexpr const char* MOT_DES_TOTAUX = "réussis";

// The grid: a line of the exercises' names, then one line per learner of
// the share with a column per exercise and one of what the learner passed
// ("5/6": ok of the solutions handed in), then a line of what each exercise
// was passed by, then a line of the verdicts' counts.
void ecrireGrille(std::ostream& out, const Classe& classe);

// The verdicts' counts, as the grid's last line gives them: "3 élèves, 21
// paires : 1 ok, 1 FAUX, ... (graine S, N essais)".
std::string ligneDesComptes(const Classe& classe);

// The heading of what the class shares, in the text and on the page.
constexpr const char* TITRE_DES_COMMUNES =
    "entrées trouvées, chacune essayée sur toutes les solutions de son exercice";

// What the class shares, when it was sought and a pair failed: for each
// exercise, each input found, the most failed first, with how many of the
// solutions tried fail it and whose they are.
void ecrireLesCommunes(std::ostream& out, const Classe& classe);

// For each pair that failed, in the grid's order: the report of its
// difference, the compiler's first lines, or why it could not start.
void ecrireLesEchecs(std::ostream& out, const Classe& classe);

}  // namespace comparer
