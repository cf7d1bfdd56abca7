/*
 * Makes and removes the temporary folders of runs. deposer() first makes sure that the model
 * matches the requested copy, then links each of its files into a new folder. copie_, modele_ and
 * etats_ describe one model and are cleared together, etats_ in the order of the copy's files.
 * Paths are walked part by part from an open folder, and a step that fails undoes what was made
 * and leaves errno set.
 */
#include "lanceur/atelier.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/flux_systeme.hpp"
#include "lanceur/nettoyage.hpp"

namespace lanceur {

namespace {

// Gives what was made to the run's identity.
bool donner(int fd, const Identite& identite) {
    return !identite.choisie || fchown(fd, identite.uid, identite.gid) == 0;
}

// The folder of the part from haut, made when it is not there yet; -1 on
// failure. Each part is opened from the one before, no link followed.
int dossierDe(int haut, const std::string& chemin, const Identite& identite) {
    // A duplicate, because the loop closes each folder it leaves while haut stays the caller's.
    int courant = dup(haut);
    std::size_t debut = 0;
    // For "a/b/c.txt" this enters a, then b, and leaves c.txt to the caller; a path with no slash
    // gives haut's duplicate.
    for (std::size_t barre;
         courant >= 0 && (barre = chemin.find('/', debut)) != std::string::npos;
         debut = barre + 1) {
        const std::string partie = chemin.substr(debut, barre - debut);
        if (partie.empty() || partie == "." || partie == "..") {
            close(courant);
            errno = EINVAL;
            return -1;
        }
        // A failure is not checked here: the folder may exist already, and any other cause makes
        // openat fail. Only a folder made by this call changes owner.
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

std::string nomDe(const std::string& chemin) {
    // With no slash, rfind gives npos, and npos + 1 wraps to 0: the whole path is the name.
    return chemin.substr(chemin.rfind('/') + 1);
}

// The folder of the file's path from haut, made as needed; -1 on failure.
int parentDe(int haut, const std::string& chemin, const Identite& identite) {
    const std::string nom = nomDe(chemin);
    if (nom.empty() || nom == "." || nom == ".." || chemin[0] == '/') {
        errno = EINVAL;
        return -1;
    }
    return dossierDe(haut, chemin, identite);
}

bool deposerUn(int haut, const FichierCopie& f, const Identite& identite) {
    const int dossier = parentDe(haut, f.chemin, identite);
    if (dossier < 0) return false;
    // O_EXCL refuses a name that is already there, so a path listed twice in a copy fails.
    const int fd = openat(dossier, nomDe(f.chemin).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          f.executable ? 0755 : 0644);
    close(dossier);
    if (fd < 0) return false;
    static const std::string vide;
    const std::string& octets = f.contenu ? *f.contenu : vide;
    const bool ok =
        commun::ecrireTout(fd, octets.data(), octets.data() + octets.size()) &&
        donner(fd, identite);
    // close may change errno, so the cause of a failed write or fchown is kept across it.
    const int erreur = errno;
    close(fd);
    errno = erreur;
    return ok;
}

// The run's own link to the model's file, or failing that (another file
// system, too many links) a copy of its own.
bool lier(int modele, int haut, const FichierCopie& f, const Identite& identite) {
    const int dossier = parentDe(haut, f.chemin, identite);
    if (dossier < 0) return false;
    const bool lie =
        linkat(modele, f.chemin.c_str(), dossier, nomDe(f.chemin).c_str(), 0) == 0;
    close(dossier);
    return lie || deposerUn(haut, f, identite);
}

// The change time is left out on purpose: each new hard link updates it, so comparing it would
// make the model look altered after every run.
bool memeFichier(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mode == b.st_mode && a.st_uid == b.st_uid &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

Ateliers::~Ateliers() { defaireLeModele(); }

std::string Ateliers::nomDuModele() const {
    return modele_.empty() ? "" : nomDe(modele_);
}

void Ateliers::defaireLeModele() {
    if (!modele_.empty()) retirer(modele_);
    modele_.clear();
    copie_.reset();
    etats_.clear();
}

// The copy's files in a new folder of the runner's, closed to others; each
// one's state noted, to tell whether a run changed it.
bool Ateliers::faireLeModele(const std::shared_ptr<const Copie>& copie) {
    defaireLeModele();
    char chemin[] = "/tmp/.modele-XXXXXX";
    if (mkdtemp(chemin) == nullptr) return false;
    // Set before any file is written, so that defaireLeModele() can remove a half-made model.
    modele_ = chemin;
    const int haut = open(chemin, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = haut >= 0;
    for (const FichierCopie& f : *copie) {
        struct stat s {};
        // Once ok is false no further file is tried, so errno still tells of the first failure.
        // The state is read after the file is closed.
        ok = ok && deposerUn(haut, f, Identite{}) &&
             fstatat(haut, f.chemin.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0;
        etats_.push_back(s);
    }
    const int erreur = errno;
    if (haut >= 0) close(haut);
    if (!ok) {
        defaireLeModele();
        errno = erreur == 0 ? EIO : erreur;
        return false;
    }
    // Set only for a complete model. Holding the pointer keeps the copy alive, so its address
    // cannot be reused by another copy and deposer() may compare pointers.
    copie_ = copie;
    return true;
}

// Every file of the model as it was written: a run under the runner's own
// identity may have changed one through its link.
bool Ateliers::modeleIntact() const {
    // Needs copie_ to be set: deposer() calls this only when the requested copy is copie_. A model
    // folder that has vanished counts as changed.
    const int haut =
        open(modele_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool intact = haut >= 0;
    for (std::size_t i = 0; intact && i < copie_->size(); ++i) {
        struct stat s {};
        intact =
            fstatat(haut, (*copie_)[i].chemin.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 &&
            memeFichier(s, etats_[i]);
    }
    if (haut >= 0) close(haut);
    return intact;
}

std::string Ateliers::deposer(const std::shared_ptr<const Copie>& copie,
                              const Identite& identite) {
    // Pointers are compared, not contents: an equal copy held in another object has the model
    // written again.
    if ((copie != copie_ || !modeleIntact()) && !faireLeModele(copie)) return {};
    char chemin[] = "/tmp/solution-XXXXXX";
    if (mkdtemp(chemin) == nullptr) return {};
    std::string dossier = chemin;
    const int modele =
        open(modele_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int haut = open(chemin, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // mkdtemp makes the folder with mode 0700, so the chosen identity must own it to enter.
    bool ok = modele >= 0 && haut >= 0 && donner(haut, identite);
    for (std::size_t i = 0; ok && i < copie->size(); ++i)
        ok = lier(modele, haut, (*copie)[i], identite);
    const int erreur = errno;
    if (modele >= 0) close(modele);
    if (haut >= 0) close(haut);
    if (!ok) {
        retirer(dossier);
        errno = erreur == 0 ? EIO : erreur;
        return {};
    }
    return dossier;
}

std::string faireUnDomicile(const Identite& identite) {
    char chemin[] = "/tmp/domicile-XXXXXX";
    if (mkdtemp(chemin) == nullptr) return {};
    const int fd = open(chemin, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool ok = fd >= 0 && donner(fd, identite);
    const int erreur = errno;
    if (fd >= 0) close(fd);
    if (ok) return chemin;
    // Nothing has been put in the folder yet, so rmdir is enough.
    rmdir(chemin);
    errno = erreur == 0 ? EIO : erreur;
    return {};
}

void domicilier(Demande& demande, const std::string& domicile) {
    if (!demande.environnement) return;
    // Only these exact values change: with /tmp/domicile-abc, "HOME=/tmp" becomes
    // "HOME=/tmp/domicile-abc", while "HOME=/root" stays.
    for (std::string& variable : *demande.environnement)
        if (variable == "HOME=/tmp" || variable == "TMPDIR=/tmp")
            variable = variable.substr(0, variable.find('=') + 1) + domicile;
}

// rmdir needs an empty folder, hence the order. Failures are not reported and errno may change,
// which is why callers save it first.
void retirer(const std::string& dossier) {
    vider(dossier.c_str());
    rmdir(dossier.c_str());
}

}  // namespace lanceur
