#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "comparer/ligne_de_commande/table_des_options.hpp"
#include "comparer/moteur/requete.hpp"

namespace comparer {

// Reads the command line into what it asks for; on misuse, returns what is
// wrong, in French.
std::optional<std::string> lireOptions(const std::vector<std::string>& arguments,
                                       Requete& o);

// What --help writes: the usage, the exercises, every option with its
// default, the exit statuses.
void aider(std::ostream& out);

}  // namespace comparer
