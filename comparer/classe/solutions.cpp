/*
 * Looks up on disk what a class folder holds: its subfolders become the learners, and a learner's
 * folder with an exercise name gives at most one Solution. An empty optional means success from
 * lireEleves but nothing found from trouverSolution. No state is kept between calls, so each
 * answer describes the disk at that moment.
 */
#include "comparer/classe/solutions.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "comparer/moteur/reglages.hpp"
#include "comparer/texte/collation.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

bool estDossier(const std::string& chemin) {
    // stat follows links, so a link to a folder counts as a folder.
    struct stat s {};
    return stat(chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

}  // namespace

std::string reel(const std::string& chemin) {
    char r[PATH_MAX];
    return realpath(chemin.c_str(), r) != nullptr ? std::string(r) : chemin;
}

std::optional<std::string> lireEleves(const std::string& dossier,
                                      std::vector<std::string>& eleves) {
    DIR* d = opendir(dossier.c_str());
    if (d == nullptr)
        return "pas de dossier de classe " + citerDansUneLigne(dossier) + " : " +
               std::strerror(errno);
    while (const dirent* e = readdir(d)) {
        const std::string nom = e->d_name;
        // This also drops "." and "..", which would otherwise pass as folders.
        if (nom.empty() || nom[0] == '.') continue;
        // Names are added to what eleves already holds, so the caller passes it empty for the
        // check below to mean no learners.
        if (estDossier(dossier + "/" + nom)) eleves.push_back(nom);
    }
    closedir(d);
    // readdir promises no order; sorting keeps the list the same from one run to the next.
    std::sort(eleves.begin(), eleves.end(), avantEnFrancais);
    if (eleves.empty()) return "aucun élève dans " + citerDansUneLigne(dossier);
    return {};
}

std::optional<Solution> trouverSolution(const std::string& dossierEleve,
                                        std::string_view exercice) {
    const std::string nom(exercice);
    const std::pair<Forme, std::string> formes[] = {{Forme::executable, nom},
                                                    {Forme::python, nom + ".py"},
                                                    {Forme::c, nom + ".c"},
                                                    {Forme::cpp, nom + ".cpp"}};
    for (const auto& [forme, fichier] : formes) {
        const std::string chemin = dossierEleve + "/" + fichier;
        if (!estFichier(chemin)) continue;
        // Without execute permission, a file "tri" is passed over and "tri.c" beside it can still
        // be chosen.
        if (forme == Forme::executable && access(chemin.c_str(), X_OK) != 0) continue;
        return Solution{forme, fichier, chemin};
    }
    return {};
}

bool interpreteurTrouve(const std::string& python) {
    // A name with a slash, such as "./python3", is tested as it stands and never searched for.
    if (python.find('/') != std::string::npos)
        return estFichier(python) && access(python.c_str(), X_OK) == 0;
    std::istringstream chemins(CHEMINS_DES_CANDIDATS);
    for (std::string dossier; std::getline(chemins, dossier, ':');) {
        const std::string chemin = dossier + "/" + python;
        if (estFichier(chemin) && access(chemin.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace comparer
