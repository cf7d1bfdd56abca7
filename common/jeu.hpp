#pragma once
#include <sstream>
#include <string>

#include "common/dialogue.hpp"

namespace commun {

// What a dialogue gave on an input, run in this process: for the tests, the
// fuzz harnesses and comparer's models.
struct Jeu {
    int statut;
    std::string sortie;
    std::string erreur;
    std::string nonLu;  // the input that it left unread
};

inline Jeu jouer(Dialogue run, std::istream& in) {
    std::ostringstream out;
    std::ostringstream err;
    const int statut = run(in, out, err);
    std::ostringstream nonLu;
    if (in.rdbuf()->sgetc() != std::istream::traits_type::eof()) nonLu << in.rdbuf();
    return {statut, out.str(), err.str(), nonLu.str()};
}

inline Jeu jouer(Dialogue run, const std::string& entree) {
    std::istringstream in(entree);
    return jouer(run, in);
}

}  // namespace commun
