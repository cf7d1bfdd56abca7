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

inline void verifierDialogue(Dialogue run, const Cas& cas) {
    const commun::Jeu jeu = commun::jouer(run, cas.entree);
    EXPECT_EQ(jeu.statut, cas.statut);
    EXPECT_EQ(jeu.sortie, cas.sortie);
    EXPECT_EQ(jeu.erreur, cas.erreur);
}

// Runs the program on entree followed by reste and checks that it leaves
// reste unread, to the byte.
inline void verifierResteNonLu(Dialogue run, const std::string& entree,
                               const std::string& reste) {
    EXPECT_EQ(commun::jouer(run, entree + reste).nonLu, reste);
}

inline std::string nomDuCas(const testing::TestParamInfo<Cas>& info) {
    return info.param.nom;
}
