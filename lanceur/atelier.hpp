#pragma once
#include <string>

#include "lanceur/lanceur.hpp"

// The folder that a run is made in, when its request brings the copy of its
// solution's folder: made in /tmp before the run, open to the run's
// identity alone, and removed after it, every process of the run being
// gone. In a sandbox /tmp is the sandbox's own.

namespace lanceur {

// A new folder in /tmp that holds the copy's files, owned by the identity
// when one is chosen: its path, or empty with errno set.
std::string deposer(const Copie& copie, const Identite& identite);

// Removes the folder and all it holds, following no link that a run put
// there.
void retirer(const std::string& dossier);

}  // namespace lanceur
