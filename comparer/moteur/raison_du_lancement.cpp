#include "comparer/moteur/raison_du_lancement.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace comparer {

std::string raisonDuLancement(int erreur, const lanceur::Identite& identite,
                              const std::string& programme) {
    std::string raison = std::strerror(erreur);
    if (erreur != EACCES) return raison;
    // No permission would make a folder run.
    struct stat s {};
    if (!programme.empty() && programme.find('/') != std::string::npos &&
        stat(programme.c_str(), &s) == 0 && S_ISDIR(s.st_mode))
        return raison + " : c'est un dossier, pas un programme";
    // Under root the way to the file is open (the runner gives the
    // candidate a passage through the folders above it); the file itself
    // must let others read and run it.
    if (identite.choisie)
        return raison + " : le candidat s'exécute sous l'uid " +
               std::to_string(identite.uid) +
               ", qui n'a pas le droit de lire ou d'exécuter ce fichier : rendez-le "
               "lisible et exécutable par tous (chmod a+rx)";
    return raison + " : le candidat s'exécute sous votre uid " +
           std::to_string(getuid()) +
           ", qui n'a pas le droit de lire ou d'exécuter ce fichier ou de traverser un "
           "dossier au-dessus de lui : donnez-lui ces droits (chmod u+rx)";
}

}  // namespace comparer
