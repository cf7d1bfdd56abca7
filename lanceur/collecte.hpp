#pragma once
#include <chrono>

#include "lanceur/demande.hpp"

// The pipes of a run, and what flows through them while it runs: its stdin
// fed, its stdout and stderr collected within their caps.

namespace lanceur {

using Horloge = std::chrono::steady_clock;

// A pipe's two ends, -1 where closed.
struct Tube {
    int lecture = -1;
    int ecriture = -1;
};

// A pipe whose ends close at exec; false when it cannot be made.
bool ouvrirTube(Tube& t);

// Closes the descriptor, which becomes -1.
void fermer(int& fd);
void fermer(Tube& t);

// The pipes of a run, the parent's ends and the child's.
struct Canaux {
    Tube in, out, err, echec;
    ~Canaux() {
        for (Tube* t : {&in, &out, &err, &echec}) fermer(*t);
    }
};

// The pipes that the request does not give descriptors for, and the one on
// which the child reports a failure before exec; false when one cannot be
// made.
bool ouvrir(const Demande& d, Canaux& c);

// Feeds stdin and collects stdout and stderr until both close, the time
// limit, the output cap, or the watched descriptor wakes; what was kept and
// why it stopped go to r.
void collecter(const Demande& d, Canaux& c, Resultat& r, Horloge::time_point echeance);

}  // namespace lanceur
