#pragma once
#include <optional>
#include <string>

#include "comparer/bilan/execution.hpp"

namespace comparer {

// How the candidate's run ended: by itself with a status, killed by a
// signal, or stopped by comparer at the time limit or at the output cap.
enum class FinDuCandidat { statut, signal, delai, plafond };

FinDuCandidat finDuCandidat(const Execution& candidat);

// Whether the candidate ended as the model did: by itself, with its status.
bool finitCommeLeModele(const Attendu& modele, const Execution& candidat);

// The kind of a difference: which of stdout and the end differ, both ends,
// and for stdout the kind of the model's line where it first differs: its
// letters (a step of stepcalc, a tree of treedriver, its height, its DOT),
// or, for a program whose lines are all of one kind, only whether the
// model's output goes on there. The shrinker keeps an input only when it
// shows the same kind, so that the fault it reports is the one it found.
struct TypeDeDifference {
    bool sortieDiffere = false;
    int statutModele = 0;
    FinDuCandidat fin = FinDuCandidat::statut;
    int valeur = 0;             // the status or the signal
    bool erreurMuette = false;  // unusable input, and nothing on stderr
    std::string ligne;          // the kind of the model's first differing line
    bool operator==(const TypeDeDifference&) const = default;
};

// The kind of difference between the model's and the candidate's runs, or
// nothing when they agree: the same output and status, the run ended by
// itself, and on unusable input something on stderr. lignesDUneSorte: the
// model's lines are all of one kind, whatever their letters.
std::optional<TypeDeDifference> typeDeDifference(const Attendu& modele,
                                                 const Execution& candidat,
                                                 bool lignesDUneSorte = false);

}  // namespace comparer
