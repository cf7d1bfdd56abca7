#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "common/exemple.hpp"

// One row of a program's table: the input bytes and exactly what the program
// must write on stdout and stderr, and the status it returns.
using Cas = commun::Exemple;

namespace commun {
// Shown in test names and failures in place of the row's raw bytes.
inline void PrintTo(const Exemple& cas, std::ostream* os) { *os << cas.nom; }
}  // namespace commun

using Dialogue = int (*)(std::istream&, std::ostream&, std::ostream&);

inline void verifierDialogue(Dialogue run, const Cas& cas) {
    std::istringstream in(cas.entree);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run(in, out, err), cas.statut);
    EXPECT_EQ(out.str(), cas.sortie);
    EXPECT_EQ(err.str(), cas.erreur);
}

// Runs the program on entree followed by reste and checks that it leaves
// reste unread, to the byte.
inline void verifierResteNonLu(Dialogue run, const std::string& entree,
                               const std::string& reste) {
    std::istringstream in(entree + reste);
    std::ostringstream out;
    std::ostringstream err;
    run(in, out, err);
    std::ostringstream nonLu;
    if (in.rdbuf()->sgetc() != std::istream::traits_type::eof()) nonLu << in.rdbuf();
    EXPECT_EQ(nonLu.str(), reste);
}

inline std::string nomDuCas(const testing::TestParamInfo<Cas>& info) {
    return info.param.nom;
}
