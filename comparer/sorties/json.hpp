#pragma once
#include <optional>
#include <string>

#include "comparer/bilan/bilan.hpp"

namespace comparer {

// JSON: everything a Bilan holds, bytes kept exactly; what a merge reads.
std::string enJson(const Classe& classe);
// A share as enJson wrote it, or why it cannot be read.
std::optional<Classe> lireJson(const std::string& texte, std::string& probleme);

}  // namespace comparer
