#include "lanceur/atelier.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "lanceur/nettoyage.hpp"

namespace lanceur {

namespace {

// Gives what was made to the run's identity.
bool donner(int fd, const Identite& identite) {
    return !identite.choisie || fchown(fd, identite.uid, identite.gid) == 0;
}

bool ecrireTout(int fd, const std::string& octets) {
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = write(fd, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        ecrits += static_cast<std::size_t>(n);
    }
    return true;
}

// The folder of the part from haut, made when it is not there yet; -1 on
// failure. Each part is opened from the one before, no link followed.
int dossierDe(int haut, const std::string& chemin, const Identite& identite) {
    int courant = dup(haut);
    std::size_t debut = 0;
    for (std::size_t barre;
         courant >= 0 && (barre = chemin.find('/', debut)) != std::string::npos;
         debut = barre + 1) {
        const std::string partie = chemin.substr(debut, barre - debut);
        if (partie.empty() || partie == "." || partie == "..") {
            close(courant);
            errno = EINVAL;
            return -1;
        }
        const bool fait = mkdirat(courant, partie.c_str(), 0700) == 0;
        const int sous = openat(courant, partie.c_str(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(courant);
        courant = sous;
        if (courant >= 0 && fait && !donner(courant, identite)) {
            close(courant);
            return -1;
        }
    }
    return courant;
}

bool deposerUn(int haut, const FichierCopie& f, const Identite& identite) {
    const std::size_t barre = f.chemin.rfind('/');
    const std::string nom =
        barre == std::string::npos ? f.chemin : f.chemin.substr(barre + 1);
    if (nom.empty() || nom == "." || nom == ".." || f.chemin[0] == '/') {
        errno = EINVAL;
        return false;
    }
    const int dossier = dossierDe(haut, f.chemin, identite);
    if (dossier < 0) return false;
    const int fd =
        openat(dossier, nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               f.executable ? 0755 : 0644);
    close(dossier);
    if (fd < 0) return false;
    const bool ok =
        (f.contenu == nullptr || ecrireTout(fd, *f.contenu)) && donner(fd, identite);
    const int erreur = errno;
    close(fd);
    errno = erreur;
    return ok;
}

}  // namespace

std::string deposer(const Copie& copie, const Identite& identite) {
    char modele[] = "/tmp/solution-XXXXXX";
    if (mkdtemp(modele) == nullptr) return {};
    std::string dossier = modele;
    const int haut = open(modele, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = haut >= 0 && donner(haut, identite);
    for (const FichierCopie& f : copie) {
        if (!ok) break;
        ok = deposerUn(haut, f, identite);
    }
    const int erreur = errno;
    if (haut >= 0) close(haut);
    if (!ok) {
        retirer(dossier);
        errno = erreur == 0 ? EIO : erreur;
        return {};
    }
    return dossier;
}

void retirer(const std::string& dossier) {
    vider(dossier.c_str());
    rmdir(dossier.c_str());
}

}  // namespace lanceur
