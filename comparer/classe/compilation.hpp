#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "comparer/ligne_de_commande/options.hpp"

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

// A scratch folder for the compiled programs, gone with it. Its owner holds
// a lock on it for its life; at the start, the scratch folders that no
// living comparer holds any more (one was killed) are removed.
class Brouillon {
  public:
    Brouillon();
    ~Brouillon();
    Brouillon(const Brouillon&) = delete;
    Brouillon& operator=(const Brouillon&) = delete;
    const std::string& chemin() const { return chemin_; }
    int erreur() const { return erreur_; }  // of mkdtemp, when chemin() is empty

  private:
    std::string chemin_;
    int erreur_ = 0;
    int verrou_ = -1;  // the folder, open and locked
};

// The compiler's command: the language named, since the source may reach
// the compiler as a lent file, /proc/self/fd/N, with no suffix.
std::vector<std::string> commandeDeCompilation(const Compilation& c,
                                               const std::string& sortie);

// Compiles every source, as many at once as there are workers, each as a
// candidate's run: in the sandbox when the trials have one, under limits,
// under a uid of its own. Why the machine failed them, or nothing.
std::optional<std::string> compiler(std::vector<Compilation>& compilations,
                                    const std::string& brouillon, const Options& o,
                                    bool isole, bool (*arreter)());

}  // namespace comparer
