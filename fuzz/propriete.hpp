#pragma once
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

// What one run of a program's dialogue gave.
struct Resultat {
    int statut;
    std::string sortie;
    std::string erreur;
};

template <typename Dialogue>
Resultat jouer(Dialogue run, const std::string& entree) {
    std::istringstream in(entree);
    std::ostringstream out;
    std::ostringstream err;
    const int statut = run(in, out, err);
    return {statut, out.str(), err.str()};
}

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
    if (r.statut == 2) {
        exiger(r.erreur.rfind(std::string(programme) + ": ", 0) == 0,
               "stderr starts with the name");
        exiger(r.erreur.find('\n') == r.erreur.size() - 1, "stderr is one line");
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
