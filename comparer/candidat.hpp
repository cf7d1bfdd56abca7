#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace comparer {

// How one run of the candidate went.
struct Execution {
    std::string sortie;
    std::string erreur;
    int statut = -1;            // exit status, -1 when it did not exit
    int signal = 0;             // the signal that ended it, 0 if none
    bool delaiDepasse = false;  // killed at the time limit
    bool tropDeSortie = false;  // killed past the output cap
    int erreurLancement = 0;    // errno when the command could not start
};

// Runs the command, with no shell, in its own process group: writes entree
// on its stdin and closes it, reads its stdout and stderr, kills the whole
// group past delai or past plafond bytes of output, and reaps it.
Execution executer(const std::vector<std::string>& commande, const std::string& entree,
                   std::chrono::milliseconds delai, std::size_t plafond);

}  // namespace comparer
