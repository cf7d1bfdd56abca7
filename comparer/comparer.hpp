#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace comparer {

constexpr std::string_view NOM = "comparer";

// comparer PROGRAMME [--essais N] [--graine S] [--delai MS]
//          [--aussi-inutilisables] -- COMMANDE [ARGUMENTS...]
// Runs the candidate command on the program's fixed cases, then on random
// trials, against the model; on the first difference, shrinks the input and
// reports it. 0 when all agree, 1 on a difference, 2 on misuse (after one
// line on err).
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace comparer
