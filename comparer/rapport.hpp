#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "lanceur/lanceur.hpp"

namespace comparer {

// How one run of the candidate went.
using Execution = lanceur::Resultat;

// The bytes in double quotes, as a terminal shows them safely: valid UTF-8
// as its characters, and visible escapes for the rest: \n, \t, \r, \\, \",
// and \xHH for every other byte of a C0 control, DEL, a C1 control
// (U+0080-U+009F, encoded on two bytes) or a byte that is not UTF-8.
std::string montrer(const std::string& octets);

// The same escapes between « and », for a name or a value that a line of
// comparer's own quotes (a path, an argument): one line, whatever it holds.
std::string citer(const std::string& octets);

// The length of the UTF-8 sequence of one character that starts at
// octets[i] (1 for ASCII), or 0 when none does: a stray byte, an overlong
// form, a surrogate, a sequence cut short.
std::size_t longueurUtf8(const std::string& octets, std::size_t i);

// The bytes as a page or a file for people shows them: valid UTF-8 as its
// characters, newlines and tabs kept, and \xHH for every other control and
// every byte that is not UTF-8. A backslash stays as it is: the reports'
// texts that pass through here (a replay line's printf escapes) must keep
// their bytes. What it gives is valid UTF-8 that XML 1.0 can hold.
std::string lisible(const std::string& octets);

// n and the noun, which takes an s past one: "1 octet", "2 octets".
std::string compter(long long n, const std::string& nom);

// A POSIX sh command that feeds exactly the bytes of entree to the command
// in exactly that environment: printf '%b' '...' | env -i VARIABLES...
// COMMANDE, every word quoted for sh where needed.
std::string commandeDeRejeu(const std::string& entree,
                            const std::vector<std::string>& commande,
                            const std::vector<std::string>& environnement);

// The words as one sh command line, each quoted where needed.
std::string enShell(const std::vector<std::string>& mots);

// How the candidate ended, in the report's words: its status, the signal by
// name, or the limit that stopped it.
std::string issueDuCandidat(const Execution& e, const lanceur::Limites& limites);

// What the model gave for an input.
struct Attendu {
    int statut;
    std::string sortie;
};

// Everything a report of a difference says, apart from the two runs.
struct Contexte {
    std::string programme;
    std::string ouTrouvee;  // "essai n° 12 de la graine 7"
    long executionsDeReduction = 0;
    std::vector<std::string> commande;
    std::vector<std::string> environnement;  // the run's, which the replay sets
    std::string preparation;  // a command to run before the replay (a compilation)
    lanceur::Limites limites;
    std::string enVigueur;       // the limits and the mode, in words
    bool couleur = false;        // the difference marked in colour (a terminal)
    bool delaiConfirme = false;  // the finding timed out again when run alone
};

// Writes the report of a difference: the smallest input; both outputs line
// by line, the lines that agree once and the first that differs marked
// where it differs; both statuses and how the candidate ended; the first
// lines of its stderr; the limits; the replay command.
void rapporterDifference(std::ostream& out, const Contexte& contexte,
                         const std::string& entree, const Attendu& modele,
                         const Execution& candidat);

}  // namespace comparer
