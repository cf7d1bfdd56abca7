#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lanceur/lanceur.hpp"

// The folder of a solution as each of its runs gets it: a copy of its
// regular files, read once, which the runner puts in a new folder of the
// run's own before each run, and the command made to run there. So a
// module beside a script imports and a data file beside a program opens,
// in every mode, while nothing above the folder or beside it is there.

namespace comparer {

// What a copy holds at most, beside the files that the command names: each
// file, all of them, how many, how deep.
constexpr std::uint64_t OCTETS_PAR_FICHIER_COPIE = std::uint64_t{1} << 20;
constexpr std::uint64_t OCTETS_COPIES = std::uint64_t{4} << 20;
constexpr std::size_t FICHIERS_COPIES = 256;
constexpr int PROFONDEUR_COPIEE = 3;

struct DossierDeSolution {
    std::shared_ptr<const lanceur::Copie> copie;  // none: the command names no file
    std::vector<std::string> commande;            // the command, as run in the copy
    // The folder as the reports name it, ending with its slash ("" for the
    // current folder): what a run's stderr says of its copy is said of it.
    std::string montre;
    std::size_t laisses = 0;  // files left out, past the bounds or links leading out
    // A link that leads out of the folder, and where, when links are refused.
    std::string lienSortant;
    // Why the folder could not be read: the system's failure (errno).
    int erreur = 0;
    // The files named first that could not be read, each with its errno.
    std::vector<std::pair<std::string, int>> illisibles;
};

// A copy that holds no file: a run made with it still gets a folder of its
// own, empty, rather than the caller's current folder.
std::shared_ptr<const lanceur::Copie> aucunFichier();

// The folder of a command run from the current folder: that of its program
// when the program is a path, otherwise that of the first later word that
// names a file outside the system's folders (the script of an interpreter).
// A folder below the current one keeps its place in the copy, whose top
// stands for the current folder, and the command stays as it is; another
// is the copy's top, and every word that names a file copied is made a
// path in it. A link
// that leads out of the folder is not followed: with refuserLesLiens, the
// first is named (a class's learner's folder); otherwise it is left out,
// but the file that the command names itself, which is followed.
DossierDeSolution copierLeDossier(const std::vector<std::string>& commande,
                                  bool refuserLesLiens);

// A learner's folder, read once for all its solutions (their names in it,
// copied whatever their size; the caller gives each its command): the run's
// folder is the copy itself. Links that lead out are refused.
DossierDeSolution copierLeDossierDeLEleve(const std::string& dossier,
                                          const std::vector<std::string>& solutions);

// The copy with the file at chemin added under nom (a compiled program,
// which takes the place of any file of that name); nothing, with errno,
// when it cannot be read.
std::shared_ptr<const lanceur::Copie> avecLeProgramme(
    const std::shared_ptr<const lanceur::Copie>& copie, const std::string& nom,
    const std::string& chemin);

// What a run's stderr says, the path of its copy as the reports name it.
std::string commeMontre(std::string erreur, const std::string& atelier,
                        const std::string& montre);

// Every occurrence of avant in texte made apres.
std::string remplacer(std::string texte, const std::string& avant,
                      const std::string& apres);

// A regular file, or a link to one.
bool estFichier(const std::string& chemin);

}  // namespace comparer
