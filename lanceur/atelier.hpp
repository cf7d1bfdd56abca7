#pragma once
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "lanceur/lanceur.hpp"

// The folder that a run is made in, when its request brings the copy of its
// solution's folder: made in /tmp before the run, and removed after it,
// every process of the run being gone. In a sandbox /tmp is the sandbox's
// own. The copy's files are written once, into a model of the runner's own
// beside the runs' folders, and each run's folder holds hard links to them,
// so that a run costs no copy of its files.

namespace lanceur {

class Ateliers {
  public:
    Ateliers() = default;
    ~Ateliers();
    Ateliers(const Ateliers&) = delete;
    Ateliers& operator=(const Ateliers&) = delete;

    // A new folder in /tmp that holds the copy's files, in folders owned by
    // the identity when one is chosen: links to the model's files, the
    // runner's and read-only to the run (written anew when the copy is
    // another, or when a run of the same identity changed one). Its path,
    // or empty with errno set.
    std::string deposer(const std::shared_ptr<const Copie>& copie,
                        const Identite& identite);

    // The model's name at the top of /tmp, which the emptying of a private
    // /tmp after each run keeps; empty when there is none.
    std::string nomDuModele() const;

  private:
    bool faireLeModele(const std::shared_ptr<const Copie>& copie);
    bool modeleIntact() const;
    void defaireLeModele();

    std::shared_ptr<const Copie> copie_;
    std::string modele_;
    std::vector<struct stat> etats_;  // each file of the model, as written
};

// A new empty folder in /tmp, open to the identity alone: the run's own
// HOME and TMPDIR, so that nothing that one run leaves there (a user site
// of Python, a cache) reaches another. Its path, or empty with errno set.
std::string faireUnDomicile(const Identite& identite);

// The run's variables HOME and TMPDIR that name /tmp name its own folder
// instead.
void domicilier(Demande& demande, const std::string& domicile);

// Removes the folder and all it holds, following no link that a run put
// there.
void retirer(const std::string& dossier);

}  // namespace lanceur
