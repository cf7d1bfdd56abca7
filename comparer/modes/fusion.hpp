#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "comparer/bilan/bilan.hpp"
#include "comparer/moteur/requete.hpp"

namespace comparer {

// The whole class from all its shares, or why they do not make one: a share
// missing or repeated, or shares of different classes, seeds or trials.
std::optional<Classe> assembler(std::vector<Classe> parts,
                                const std::vector<std::string>& noms,
                                std::string& probleme);

// comparer --fusionner: the reports of the whole class from its shares;
// with the class folder (--classe), what the class shares too.
int fusionnerLesParts(const Requete& o, std::ostream& out, std::ostream& err,
                      bool (*arreter)());

}  // namespace comparer
