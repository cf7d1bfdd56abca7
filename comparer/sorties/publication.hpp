#pragma once
#include <sys/types.h>

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/moteur/requete.hpp"

// Where a class's results go: the files asked for, written whole or not
// at all, then the grid and the failures' reports.

namespace comparer {

// The report formats, each once: the option that names its file, where
// Fichiers keeps that path, and what a class becomes there. Every list of
// the formats (the options, the help, the checks and the writing) is this.
struct Format {
    const char* option;
    std::string Fichiers::*chemin;
    std::string (*former)(const Classe& classe);
};
extern const std::array<Format, 5> FORMATS;

// Whether any report is asked for.
bool rapportsDemandes(const Fichiers& fichiers);

// Notes in fichiers.aTraverser what stands at its paths now.
void reperer(Fichiers& fichiers);

// Before any run: what is wrong with the reports' paths, as a misuse line,
// or nothing. Each report's folder must be there and open to writing, the
// report not a folder, no two reports the same file by any path (links,
// "..", hard links), and none in the class's folder or over a share to
// merge, which comparer reads.
std::optional<std::string> verifierLesChemins(const Fichiers& fichiers,
                                              const std::string& classe = {},
                                              const std::vector<std::string>& parts = {});

// The files asked for, every one tried: false when one could not be
// written, with a line for each. Once arreter() says so (a signal), no
// further file is started: each is whole or not written.
bool ecrireLesRapports(const Classe& classe, const Fichiers& fichiers, std::ostream& err,
                       bool (*arreter)() = nullptr);

// Says, a line each, the findings whose input --entrees could not write;
// true when there is none.
bool entreesEcrites(const std::vector<Bilan>& bilans, std::ostream& err);

// The files asked for, every one tried, then the grid and the failures; the
// status of the class: 1 when a pair failed, else 0; 3 when a file could
// not be written, with a line for each; STATUT_INTERROMPU, with no grid,
// when arreter() said to stop during the writing.
int publierLaClasse(const Classe& classe, const Fichiers& fichiers, std::ostream& out,
                    std::ostream& err, bool (*arreter)() = nullptr);

// Writes the file whole; 0, or the errno of what failed. Unless what is at
// the path is one of aTraverser, a new file is written beside it and
// renamed over it: a link there is replaced, never followed, and a failure
// leaves the old file whole. When a folder took the path (EISDIR), the file
// is kept beside it, under the path plus ".N", which ailleurs gives.
int ecrireFichier(const std::string& chemin, const std::string& texte,
                  const std::vector<std::pair<dev_t, ino_t>>& aTraverser,
                  std::string& ailleurs);

}  // namespace comparer
