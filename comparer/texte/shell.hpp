#pragma once
#include <string>
#include <vector>

// Commands that a person pastes into sh: every word quoted where needed.

namespace comparer {

// A POSIX sh command that feeds exactly the bytes of entree to the command
// in exactly that environment: printf '%b' '...' | env -i VARIABLES...
// COMMANDE, every word quoted for sh where needed.
std::string commandeDeRejeu(const std::string& entree,
                            const std::vector<std::string>& commande,
                            const std::vector<std::string>& environnement);

// The words as one sh command line, each quoted where needed.
std::string enShell(const std::vector<std::string>& mots);

}  // namespace comparer
