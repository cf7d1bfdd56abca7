#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "comparer/moteur/requete.hpp"

// The C and C++ solutions made into programs, in a scratch folder, each
// compiler run as a candidate's run is.

namespace comparer {

// One source to compile, and what became of it.
struct Compilation {
    std::size_t paire;  // its place among the share's pairs
    std::string source;
    bool cpp = false;     // C++, else C
    std::string dossier;  // where it compiles outside a sandbox, in the scratch folder
    std::string programme;
    bool reussie = false;
    std::string lignes;  // the compiler's first lines, or why it failed
    double secondes = 0;
};

// The compiler's command: the language named, since the source may reach
// the compiler as a lent file, /proc/self/fd/N, with no suffix.
std::vector<std::string> commandeDeCompilation(const Compilation& c,
                                               const std::string& sortie);

// Compiles every source, as many at once as there are workers, each as a
// candidate's run: in the sandbox when the trials have one, under limits,
// under a uid of its own. Why the machine failed them, or nothing.
std::optional<std::string> compiler(std::vector<Compilation>& compilations,
                                    const std::string& brouillon, const Requete& o,
                                    bool isole, bool (*arreter)());

}  // namespace comparer
