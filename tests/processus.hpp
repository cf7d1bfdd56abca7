#pragma once
#include <chrono>
#include <string>
#include <vector>

// What a program run as a process wrote and how it ended.
struct Execution {
    std::string sortie;
    std::string erreur;
    int statut = -1;      // exit status, -1 when it did not exit normally
    bool expire = false;  // killed after the time limit
};

// Runs the executable with the given arguments, feeding it entree on stdin,
// then closing stdin; kills it after limite.
Execution executer(const std::string& chemin, const std::string& entree,
                   const std::vector<std::string>& arguments = {},
                   std::chrono::milliseconds limite = std::chrono::seconds(5));
