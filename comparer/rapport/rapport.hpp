#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/bilan/execution.hpp"
#include "comparer/moteur/evaluation.hpp"

namespace comparer {

// How the candidate ended, in the report's words: its status, the signal by
// name, or the limit that stopped it.
std::string issueDuCandidat(const Execution& e, const lanceur::Limites& limites);

// Everything a report of a difference says, apart from the two runs.
struct Contexte {
    std::string programme;
    std::string ouTrouvee;  // "essai n° 12 de la graine 7"
    long executionsDeReduction = 0;
    std::vector<std::string> commande;
    std::vector<std::string> environnement;  // the run's, which the replay sets
    std::string preparation;       // a command to run before the replay (a compilation)
    std::string programmeDuRejeu;  // the compiled program's word in the replay
    lanceur::Limites limites;
    std::string enVigueur;         // the limits and the mode, in words
    bool adressesFixes = false;    // the replay without address randomization
    std::string fichier;           // the file that holds the input whole, if any
    bool couleur = false;          // the difference marked in colour (a terminal)
    bool delaiConfirme = false;    // the finding timed out again when run alone
    bool reductionBornee = false;  // shrinking stopped by its time guard
    int rejouee = 0;               // the smallest input run again that many times,
    int montree = 0;               // and this many of them showed the difference
    double secondesDuModele = -1;  // the model's own time on it, for a time-out
    std::size_t laisses = 0;       // files of the solution's folder left out of its copy
};

// Writes the report of a difference: the smallest input; both outputs line
// by line, the lines that agree once and the first that differs marked
// where it differs; both statuses and how the candidate ended; the first
// lines of its stderr; the limits; the replay command.
void rapporterDifference(std::ostream& out, const Contexte& contexte,
                         const std::string& entree, const Attendu& modele,
                         const Execution& candidat);

// Where the finding was found, in the report's words: "cas fixe n° 3 :
// « 0 »" (a fixed case says its input too, which its number alone does
// not), "essai n° 12 de la graine 7".
std::string ouTrouvee(const Constat& constat, const Travail& travail,
                      const Reglages& reglages);

// The report of a difference as comparer writes it, in colour or not.
std::string texteDuRapport(const Travail& travail, const Constat& constat,
                           const Reglages& reglages, bool couleur);

// Writes the texts of the pair's finding, when it has one: where it was
// found, its replay command, its report (without colour); and its input, to
// a file of the folder of --entrees, or, when it is long, of a folder of
// its own under TMPDIR, which the replay then reads.
void redigerLeConstat(Bilan& bilan, const Travail& travail, const Reglages& reglages);

}  // namespace comparer
