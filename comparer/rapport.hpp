#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "lanceur/lanceur.hpp"

namespace comparer {

// How one run of the candidate went.
using Execution = lanceur::Resultat;

// The bytes in double quotes, with visible escapes: \n, \t, \r, \\, \" and
// \xHH for every other byte outside printable ASCII.
std::string montrer(const std::string& octets);

// n and the noun, which takes an s past one: "1 octet", "2 octets".
std::string compter(long long n, const std::string& nom);

// A shell command that feeds entree to the command: printf '...' | COMMANDE.
std::string commandeDeRejeu(const std::string& entree,
                            const std::vector<std::string>& commande);

// What the model gave for an input.
struct Attendu {
    int statut;
    std::string sortie;
};

// Writes the report of a difference: the program, the input, both outputs
// with the first differing byte marked, both statuses, and how the
// candidate ended (a limit that stopped it named), the limits in force
// (enVigueur, in words), the replay command.
void rapporterDifference(std::ostream& out, const std::string& programme,
                         const std::string& ouTrouvee, const std::string& entree,
                         const Attendu& modele, const Execution& candidat,
                         const std::vector<std::string>& commande,
                         const lanceur::Limites& limites, const std::string& enVigueur);

}  // namespace comparer
