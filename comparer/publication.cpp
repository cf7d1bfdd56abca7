/*
 * Publishes a class's results: the grid and the failures on out, then each report asked for, and
 * returns the exit status. reperer, called while the options are read, notes the device and inode
 * of each report path that is not a regular file. ecrireFichier writes through a path only if it
 * still has a noted identity, and otherwise replaces what is there, so a link created in the
 * meantime is not followed.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>

#include "common/echec.hpp"
#include "common/flux_systeme.hpp"
#include "comparer/comparer.hpp"
#include "comparer/sorties.hpp"

namespace comparer {

namespace {

using Inoeud = std::pair<dev_t, ino_t>;

// lstat describes a symbolic link itself, not its target. Any failure, a missing file included,
// gives an empty result.
std::optional<Inoeud> inoeudDe(const std::string& chemin) {
    struct stat s {};
    if (lstat(chemin.c_str(), &s) != 0) return {};
    return Inoeud{s.st_dev, s.st_ino};
}

int ecrireDans(int fd, const std::string& texte) {
    const bool ecrit = commun::ecrireTout(fd, texte.data(), texte.data() + texte.size());
    // errno is read before close, which may change it. The write's error comes first; close's own
    // error counts only if the write succeeded.
    const int e = ecrit ? 0 : errno;
    return close(fd) == 0 || e != 0 ? e : errno;
}

// open follows links and keeps the existing object, so a report can go to a pipe or a device.
int ecrireAuTravers(const std::string& chemin, const std::string& texte) {
    const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? errno : ecrireDans(fd, texte);
}

// A new file of a name that nobody can guess (O_EXCL: a link is never
// followed), in the target's folder, renamed over the target once whole.
int remplacer(const std::string& chemin, const std::string& texte) {
    // Same folder because rename cannot cross file systems: "out/a.xml" gives
    // "out/.comparer-XXXXXX".
    const auto barre = chemin.rfind('/');
    std::string nouveau =
        (barre == std::string::npos ? "" : chemin.substr(0, barre + 1)) +
        ".comparer-XXXXXX";
    const int fd = mkostemp(nouveau.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // mkostemp creates the file readable by its owner alone; fchmod opens it to other readers,
    // whatever the umask.
    int e = fchmod(fd, 0644) == 0 ? 0 : errno;
    if (e == 0) {
        e = ecrireDans(fd, texte);
    } else {
        // ecrireDans closes fd itself, so only this branch has to.
        close(fd);
    }
    if (e == 0 && rename(nouveau.c_str(), chemin.c_str()) != 0) e = errno;
    // On failure the old target is untouched and only the temporary file goes.
    if (e != 0) unlink(nouveau.c_str());
    return e;
}

}  // namespace

void reperer(Fichiers& fichiers) {
    fichiers.aTraverser.clear();
    for (const std::string* chemin :
         {&fichiers.junit, &fichiers.json, &fichiers.csv, &fichiers.html}) {
        struct stat s {};
        if (!chemin->empty() && lstat(chemin->c_str(), &s) == 0 && !S_ISREG(s.st_mode))
            fichiers.aTraverser.emplace_back(s.st_dev, s.st_ino);
    }
}

int ecrireFichier(const std::string& chemin, const std::string& texte,
                  const std::vector<std::pair<dev_t, ino_t>>& aTraverser) {
    const auto ici = inoeudDe(chemin);
    const bool traverser =
        ici && std::find(aTraverser.begin(), aTraverser.end(), *ici) != aTraverser.end();
    return traverser ? ecrireAuTravers(chemin, texte) : remplacer(chemin, texte);
}

int publierLaClasse(const Classe& classe, const Fichiers& fichiers, std::ostream& out,
                    std::ostream& err) {
    ecrireGrille(out, classe);
    ecrireLesEchecs(out, classe);
    const std::pair<const std::string&, std::string (*)(const Classe&)> sorties[] = {
        {fichiers.junit, enJunit},
        {fichiers.json, enJson},
        {fichiers.csv, enCsv},
        {fichiers.html, enHtml}};
    for (const auto& [chemin, former] : sorties) {
        if (chemin.empty()) continue;
        // The first failure ends the publication: earlier reports stay in place and later ones are
        // not formed.
        if (const int e = ecrireFichier(chemin, former(classe), fichiers.aTraverser);
            e != 0) {
            commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                             "écriture de « " + chemin + " » : " + std::strerror(e));
            return commun::STATUT_ECHEC_SYSTEME;
        }
    }
    // A class without results gives STATUT_ACCORD, since any_of is false on an empty range.
    const bool echec = std::any_of(classe.bilans.begin(), classe.bilans.end(), enEchec);
    return echec ? STATUT_DIFFERENCE : STATUT_ACCORD;
}

}  // namespace comparer
