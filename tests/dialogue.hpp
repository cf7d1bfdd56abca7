#pragma once
#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <string>

#include "common/exemple.hpp"
#include "common/jeu.hpp"
#include "un_octet_a_la_fois.hpp"

// One row of a program's table: the input bytes and exactly what the program
// must write on stdout and stderr, and the status it returns.
using Cas = commun::Exemple;

namespace commun {
// Shown in test names and failures in place of the row's raw bytes.
inline void PrintTo(const Exemple& cas, std::ostream* os) { *os << cas.nom; }
}  // namespace commun

using commun::Dialogue;

// The dialogue on a source that gives one byte per refill.
inline commun::Jeu jouerOctetParOctet(Dialogue run, const std::string& entree) {
    UnOctetALaFois source(entree);
    std::istream in(&source);
    return commun::jouer(run, in);
}

// The row's input, its rest after it: the same output and status, and the
// rest left unread (the input's own unread end, before it, may stay too).
// Read one byte per refill, every token crosses a block: the same again, to
// the last unread byte.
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
    const commun::Jeu parOctet = jouerOctetParOctet(run, cas.entree + cas.reste);
    EXPECT_EQ(parOctet.statut, jeu.statut);
    EXPECT_EQ(parOctet.sortie, jeu.sortie);
    EXPECT_EQ(parOctet.erreur, jeu.erreur);
    EXPECT_EQ(parOctet.nonLu, jeu.nonLu) << "read one byte per refill";
}

inline std::string nomDuCas(const testing::TestParamInfo<Cas>& info) {
    return info.param.nom;
}
