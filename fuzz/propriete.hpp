#pragma once
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/echec.hpp"
#include "common/jeu.hpp"

// The status of unusable input, as the harnesses check it.
constexpr int INUTILISABLE = commun::STATUT_ENTREE_INUTILISABLE;

// What one run of a program's dialogue gave.
using Resultat = commun::Jeu;
using commun::jouer;

// Stops the fuzzer with a readable reason when a property does not hold.
inline void exiger(bool condition, const char* propriete) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", propriete);
        std::abort();
    }
}

// The status is one the program may return, and stderr holds one line that
// names the program exactly when the status is 2.
inline void exigerStatutEtErreur(const Resultat& r, std::string_view programme,
                                 std::initializer_list<int> statutsPermis) {
    bool permis = false;
    for (int s : statutsPermis) permis = permis || s == r.statut;
    exiger(permis, "the status is one the program may return");
    if (r.statut == INUTILISABLE) {
        exiger(commun::estUnRapport(r.erreur, programme),
               "stderr is one line that starts with the name");
    } else {
        exiger(r.erreur.empty(), "nothing on stderr unless the status is 2");
    }
}

inline bool commencePar(const std::string& texte, const std::string& debut) {
    return texte.rfind(debut, 0) == 0;
}

inline bool finitPar(const std::string& texte, const std::string& fin) {
    return texte.size() >= fin.size() &&
           texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}
