#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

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
