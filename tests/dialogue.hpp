#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/exemple.hpp"
#include "common/jeu.hpp"

// One row of a program's table: the input bytes and exactly what the program
// must write on stdout and stderr, and the status it returns.
using Cas = commun::Exemple;

namespace commun {
// Shown in test names and failures in place of the row's raw bytes.
inline void PrintTo(const Exemple& cas, std::ostream* os) { *os << cas.nom; }
}  // namespace commun

using commun::Dialogue;

// The row's input, its rest after it: the same output and status, and the
// rest left unread (the input's own unread end, before it, may stay too).
inline void verifierDialogue(Dialogue run, const Cas& cas) {
    const commun::Jeu jeu = commun::jouer(run, cas.entree + cas.reste);
    EXPECT_EQ(jeu.statut, cas.statut);
    EXPECT_EQ(jeu.sortie, cas.sortie);
    EXPECT_EQ(jeu.erreur, cas.erreur);
    EXPECT_TRUE(jeu.nonLu.size() >= cas.reste.size() &&
                jeu.nonLu.compare(jeu.nonLu.size() - cas.reste.size(), cas.reste.size(),
                                  cas.reste) == 0)
        << "unread: \"" << jeu.nonLu << "\", expected to end with \"" << cas.reste
        << "\"";
}

inline std::string nomDuCas(const testing::TestParamInfo<Cas>& info) {
    return info.param.nom;
}
