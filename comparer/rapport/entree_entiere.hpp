#pragma once
#include <string>

// A finding's input written whole to a file, which a report names and its
// replay reads, where the report shows only its ends.

namespace comparer {

// Where a finding's whole input is written, in the folder: by exercise,
// in a folder per learner for a class.
std::string cheminDeLEntree(const std::string& dossier, const std::string& eleve,
                            const std::string& exercice);

// The folder of the long inputs when none is asked for: one of this
// process's under TMPDIR (or /tmp), made at the first call; empty when it
// cannot be made.
std::string dossierTemporaireDesEntrees();

// Writes the input to chemin, in the folder and its learner's folder, each
// made if need be; 0, or the errno of what failed. A link at the path is not
// followed.
int ecrireLEntree(const std::string& dossier, const std::string& chemin,
                  const std::string& entree);

}  // namespace comparer
