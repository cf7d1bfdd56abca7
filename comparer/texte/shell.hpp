#pragma once
#include <chrono>
#include <string>
#include <vector>

// Commands that a person pastes into sh: every word quoted where needed.

namespace comparer {

// A POSIX sh command that feeds exactly the bytes of entree to the command
// in exactly that environment, killed past the run's time limit when one is
// given, its addresses fixed when adressesFixes (as comparer's runs have
// them): printf '%b' '...' | timeout -s KILL S setarch -R env -i
// VARIABLES... COMMANDE, every word quoted for sh where needed; from the
// file fichier instead (... COMMANDE < FICHIER) when one is given. A
// compiled solution's program is the word that compilationDuRejeu() gave
// it, written as it is.
std::string commandeDeRejeu(const std::string& entree,
                            const std::vector<std::string>& commande,
                            const std::vector<std::string>& environnement,
                            std::chrono::milliseconds delai = {},
                            const std::string& programmeCompile = {},
                            bool adressesFixes = false, const std::string& fichier = {});

// The first line of a compiled solution's replay: a fresh folder, then the
// compilation (its words, the program named programme among them) into it,
// never over a file of the folder where the line is pasted. programmeCompile
// gets the program's word in that folder, for commandeDeRejeu().
std::string compilationDuRejeu(const std::vector<std::string>& compilation,
                               const std::string& programme,
                               std::string& programmeCompile);

// The words as one sh command line, each quoted where needed.
std::string enShell(const std::vector<std::string>& mots);

}  // namespace comparer
