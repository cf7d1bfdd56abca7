#pragma once
#include <string>

#include "comparer/bilan/execution.hpp"
#include "comparer/recherche/difference.hpp"

namespace comparer {

// One run of a pair: its input, what the model and the candidate gave.
struct Passage {
    // What the run says of the pair.
    enum class Issue {
        accord,               // the candidate agreed with the model
        nonJoue,              // the model finds the input unusable: not played
        difference,           // the candidate differs
        lancementImpossible,  // its command could not be started
        echec,                // the system failed the run
    };
    Issue issue = Issue::accord;
    std::string entree;
    Attendu attendu;
    Execution candidat;
    TypeDeDifference type;
    std::string echec;           // why the system failed
    bool delaiConfirme = false;  // timed out twice, the second time alone

    // Whether the run fails its pair: the candidate differs, or cannot be
    // started.
    bool faitEchouer() const {
        return issue == Issue::difference || issue == Issue::lancementImpossible;
    }
};

}  // namespace comparer
