#pragma once
#include <string>

namespace commun {

// A worked example of a program's dialogue: its input bytes and exactly what
// the program writes on stdout and stderr, and the status it returns. Each
// program's table of them is what its tests check, row by row, and what
// comparer tries first, as its fixed cases. reste, where a row gives one,
// is put after the input, and the program must leave it unread, to the byte.
struct Exemple {
    const char* nom;
    std::string entree;
    std::string sortie;
    std::string erreur;
    int statut;
    std::string reste = {};
};

}  // namespace commun
