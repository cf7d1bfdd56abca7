#pragma once
#include <string>
#include <vector>

// The files that a candidate's command names, lent to a run that cannot see
// them by their path.

namespace comparer {

// The files that the words of the command name (a word with a slash, as
// exec reads it), opened here to be lent to a run that cannot see them by
// their path; -1 for the other words, none at all when no word names one.
// Closed by the caller. erreur: why a file that is there could not be
// opened. absolus: only the words that are absolute paths, the others
// naming files of the run's own folder.
std::vector<int> ouvrirLesMots(const std::vector<std::string>& commande, bool absolus,
                               int& erreur);

}  // namespace comparer
