#pragma once
#include <chrono>
#include <string>

// What a program run as a process wrote and how it ended.
struct Execution {
    std::string sortie;
    std::string erreur;
    int statut = -1;      // exit status, -1 when it did not exit normally
    bool expire = false;  // killed after the time limit
};

// Runs the executable with no arguments, feeding it entree on stdin, then
// closing stdin; kills it after limite.
Execution executer(const std::string& chemin, const std::string& entree,
                   std::chrono::milliseconds limite = std::chrono::seconds(5));
