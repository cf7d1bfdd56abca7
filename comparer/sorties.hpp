#pragma once
#include <sys/types.h>

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comparer/bilan.hpp"

// What a class's Bilans become: the grid and the failures' reports for a
// person, and files for other tools, each format in a file of its own.

namespace comparer {

// The files that a class's results are written to; empty: not asked for.
struct Fichiers {
    std::string junit;
    std::string json;
    std::string csv;
    std::string html;
    // What stood at those paths when comparer started and was neither
    // absent nor a plain file: a device, a pipe, a link that the caller
    // made (/dev/stdout). That alone is written through; anything else at
    // a path, a link that a candidate put there since, is replaced.
    std::vector<std::pair<dev_t, ino_t>> aTraverser;
};

// Notes in fichiers.aTraverser what stands at its paths now.
void reperer(Fichiers& fichiers);

// Before any run: what is wrong with the reports' paths, as a misuse line,
// or nothing. Each report's folder must be there and open to writing, the
// report not a folder, and no two reports the same file.
std::optional<std::string> verifierLesChemins(const Fichiers& fichiers);

// The grid: a line of the exercises' names, then one line per learner of
// the share with a column per exercise, then a line of totals.
void ecrireGrille(std::ostream& out, const Classe& classe);

// For each pair that failed, in the grid's order: the report of its
// difference, the compiler's first lines, or why it could not start.
void ecrireLesEchecs(std::ostream& out, const Classe& classe);

// The files asked for, every one tried, then the grid and the failures; the
// status of the class: 1 when a pair failed, else 0; 3 when a file could
// not be written, with a line for each.
int publierLaClasse(const Classe& classe, const Fichiers& fichiers, std::ostream& out,
                    std::ostream& err);

// JUnit XML: a testsuite per learner, a testcase per exercise.
std::string enJunit(const Classe& classe);
// JSON: everything a Bilan holds, bytes kept exactly; what a merge reads.
std::string enJson(const Classe& classe);
// CSV (RFC 4180): a header, then a row per pair.
std::string enCsv(const Classe& classe);
// One self-contained HTML page: the grid, and each pair's report.
std::string enHtml(const Classe& classe);

// A share as enJson wrote it, or why it cannot be read.
std::optional<Classe> lireJson(const std::string& texte, std::string& probleme);

// The whole class from all its shares, or why they do not make one: a share
// missing or repeated, or shares of different classes, seeds or trials.
std::optional<Classe> assembler(std::vector<Classe> parts,
                                const std::vector<std::string>& noms,
                                std::string& probleme);

// Writes the file whole; 0, or the errno of what failed. Unless what is at
// the path is one of aTraverser, a new file is written beside it and
// renamed over it: a link there is replaced, never followed, and a failure
// leaves the old file whole.
int ecrireFichier(const std::string& chemin, const std::string& texte,
                  const std::vector<std::pair<dev_t, ino_t>>& aTraverser);

}  // namespace comparer
