#include "comparer/sorties/publication.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/echec.hpp"
#include "common/flux_systeme.hpp"
#include "comparer/sorties/csv.hpp"
#include "comparer/sorties/grille.hpp"
#include "comparer/sorties/html.hpp"
#include "comparer/sorties/json.hpp"
#include "comparer/sorties/junit.hpp"
#include "comparer/sorties/retours.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "lanceur/verrou.hpp"

namespace comparer {

namespace {

using Inoeud = std::pair<dev_t, ino_t>;

std::optional<Inoeud> inoeudDe(const std::string& chemin) {
    struct stat s {};
    if (lstat(chemin.c_str(), &s) != 0) return {};
    return Inoeud{s.st_dev, s.st_ino};
}

int ecrireDans(int fd, const std::string& texte) {
    const bool ecrit = commun::ecrireTout(fd, texte.data(), texte.data() + texte.size());
    const int e = ecrit ? 0 : errno;
    return close(fd) == 0 || e != 0 ? e : errno;
}

int ecrireAuTravers(const std::string& chemin, const std::string& texte) {
    const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? errno : ecrireDans(fd, texte);
}

// The file, when what took its path is a folder (made there during the run),
// moved beside it under a name of comparer's that nothing has, never over
// anything: that name, or empty.
std::string mettreACote(const std::string& nouveau, const std::string& chemin) {
    for (int n = 1; n < 100; ++n) {
        std::string cote = chemin + "." + std::to_string(n);
        if (renameat2(AT_FDCWD, nouveau.c_str(), AT_FDCWD, cote.c_str(),
                      RENAME_NOREPLACE) == 0)
            return cote;
        if (errno != EEXIST) break;
    }
    return {};
}

// The temporary name of a report being written, beside the report.
constexpr const char* TEMPORAIRE = ".comparer-XXXXXX";

// Removes the reports that comparers killed while writing them left in the
// folder: files of this uid under the temporary name, that none holds.
void retirerLesRestes(const std::string& dossier) {
    DIR* d = opendir(dossier.empty() ? "." : dossier.c_str());
    if (d == nullptr) return;
    const std::string debut = std::string(TEMPORAIRE).substr(0, 10);
    std::vector<std::string> restes;
    while (const dirent* e = readdir(d)) {
        const std::string nom = e->d_name;
        struct stat s {};
        if (nom.size() == std::strlen(TEMPORAIRE) && nom.rfind(debut, 0) == 0 &&
            fstatat(dirfd(d), nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(s.st_mode) && s.st_uid == geteuid())
            restes.push_back(dossier + nom);
    }
    closedir(d);
    for (const std::string& reste : restes) {
        const int fd = lanceur::prendreUnReste(reste);
        if (fd < 0) continue;
        unlink(reste.c_str());
        close(fd);
    }
}

// A new file of a name that nobody can guess (O_EXCL: a link is never
// followed), in the target's folder, held while it is written (a comparer
// killed meanwhile leaves it to the next to remove), renamed over the target
// once whole; put beside it (ailleurs) when a folder took the target's path.
int remplacer(const std::string& chemin, const std::string& texte,
              std::string& ailleurs) {
    const auto barre = chemin.rfind('/');
    const std::string dossier =
        barre == std::string::npos ? "" : chemin.substr(0, barre + 1);
    retirerLesRestes(dossier);
    std::string nouveau;
    int fd = -1;
    for (int essai = 0; essai < 16 && fd < 0; ++essai) {
        nouveau = dossier + TEMPORAIRE;
        fd = mkostemp(nouveau.data(), O_CLOEXEC);
        if (fd < 0) return errno;
        if (!lanceur::tenir(fd, nouveau)) {
            close(fd);  // taken for a leftover, and removed by who took it
            fd = -1;
        }
    }
    if (fd < 0) return EEXIST;
    // The lock goes with the file's description: held by this copy until
    // the file has its name.
    const int verrou = dup(fd);
    int e = verrou >= 0 && fchmod(fd, 0644) == 0 ? 0 : errno;
    if (e == 0) {
        e = ecrireDans(fd, texte);
    } else {
        close(fd);
    }
    if (e == 0 && rename(nouveau.c_str(), chemin.c_str()) != 0) e = errno;
    if (e == EISDIR) ailleurs = mettreACote(nouveau, chemin);
    if (e != 0 && ailleurs.empty()) unlink(nouveau.c_str());
    if (verrou >= 0) close(verrou);
    return e;
}

}  // namespace

const std::array<Format, 5> FORMATS = {{
    {"--junit", &Fichiers::junit, enJunit},
    {"--json", &Fichiers::json, enJson},
    {"--csv", &Fichiers::csv, enCsv},
    {"--html", &Fichiers::html, enHtml},
    {"--notes", &Fichiers::notes, enNotes},
}};

bool rapportsDemandes(const Fichiers& fichiers) {
    return std::any_of(FORMATS.begin(), FORMATS.end(),
                       [&](const Format& f) { return !(fichiers.*f.chemin).empty(); });
}

void reperer(Fichiers& fichiers) {
    fichiers.aTraverser.clear();
    for (const Format& format : FORMATS) {
        const std::string& chemin = fichiers.*format.chemin;
        struct stat s {};
        if (!chemin.empty() && lstat(chemin.c_str(), &s) == 0 && !S_ISREG(s.st_mode))
            fichiers.aTraverser.emplace_back(s.st_dev, s.st_ino);
    }
}

namespace {

std::string dossierDe(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? "." : barre == 0 ? "/" : chemin.substr(0, barre);
}

std::string nomDe(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The path that the writes to chemin land on, every link followed (at most
// 40, as the kernel does).
std::string destination(std::string chemin) {
    for (int lien = 0; lien < 40; ++lien) {
        struct stat s {};
        if (lstat(chemin.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return chemin;
        std::string cible(PATH_MAX, '\0');
        const ssize_t n = readlink(chemin.c_str(), cible.data(), cible.size());
        if (n <= 0) return chemin;
        cible.resize(static_cast<std::size_t>(n));
        chemin = cible[0] == '/' ? cible : dossierDe(chemin) + "/" + cible;
    }
    return chemin;
}

}  // namespace

int ecrireFichier(const std::string& chemin, const std::string& texte,
                  const std::vector<std::pair<dev_t, ino_t>>& aTraverser,
                  std::string& ailleurs) {
    const auto ici = inoeudDe(chemin);
    const bool deLAppelant =
        ici && std::find(aTraverser.begin(), aTraverser.end(), *ici) != aTraverser.end();
    if (!deLAppelant) return remplacer(chemin, texte, ailleurs);
    // A link of the caller's: a file that it leads to is replaced as any
    // report is, so that a full disk leaves the old one whole; a device or a
    // pipe (/dev/stdout) is written through.
    const std::string cible = destination(chemin);
    struct stat s {};
    const bool fichier =
        stat(cible.c_str(), &s) != 0 ? errno == ENOENT : S_ISREG(s.st_mode);
    return fichier ? remplacer(cible, texte, ailleurs) : ecrireAuTravers(chemin, texte);
}

namespace {

// Whether the folder lies in dans (itself, or below it), from the folders
// above it up to /.
bool sousLeDossier(const std::string& dossier, const Inoeud& dans) {
    int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int niveau = 0; fd >= 0 && niveau < 4096; ++niveau) {
        struct stat s {};
        if (fstat(fd, &s) != 0) break;
        if (Inoeud{s.st_dev, s.st_ino} == dans) {
            close(fd);
            return true;
        }
        const int haut = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat h {};
        const bool racine = haut < 0 || (fstat(haut, &h) == 0 && h.st_dev == s.st_dev &&
                                         h.st_ino == s.st_ino);
        close(fd);
        fd = haut;
        if (racine) break;
    }
    if (fd >= 0) close(fd);
    return false;
}

std::optional<Inoeud> fichierDe(const std::string& chemin) {
    struct stat s {};
    if (stat(chemin.c_str(), &s) != 0) return {};
    return Inoeud{s.st_dev, s.st_ino};
}

}  // namespace

std::optional<std::string> verifierLesChemins(const Fichiers& fichiers,
                                              const std::string& classe,
                                              const std::vector<std::string>& parts) {
    const std::optional<Inoeud> dossierDeLaClasse =
        classe.empty() ? std::nullopt : fichierDe(classe);
    std::vector<Inoeud> lues;
    for (const std::string& part : parts)
        if (const auto f = fichierDe(part)) lues.push_back(*f);
    // Each report's file, where its writes land once every link is
    // followed: its folder's inode and its own name, which two spellings of
    // one path share, and the file's inode, which two hard links share.
    struct Lieu {
        std::pair<Inoeud, std::string> place;
        std::optional<Inoeud> fichier;
        const char* option;
    };
    std::vector<Lieu> vus;
    for (const Format& format : FORMATS) {
        const char* option = format.option;
        const std::string& chemin = fichiers.*format.chemin;
        if (chemin.empty()) continue;
        const std::string cible = destination(chemin);
        const std::string dossier = dossierDe(cible);
        const std::string nom = nomDe(cible);
        struct stat d {};
        if (stat(dossier.c_str(), &d) != 0 || !S_ISDIR(d.st_mode))
            return std::string("pas de dossier pour ") + option + " : " +
                   citerDansUneLigne(chemin);
        struct stat f {};
        if (nom.empty() || (stat(cible.c_str(), &f) == 0 && S_ISDIR(f.st_mode)))
            return std::string(option) +
                   " nomme un dossier : " + citerDansUneLigne(chemin);
        // A device or a pipe of the caller's (/dev/full, /dev/stdout) is
        // written through, not replaced: its folder is not written.
        const auto ici = inoeudDe(chemin);
        const bool traverse =
            ici &&
            std::find(fichiers.aTraverser.begin(), fichiers.aTraverser.end(), *ici) !=
                fichiers.aTraverser.end() &&
            fichierDe(cible) && !S_ISREG(f.st_mode);
        if (!traverse && access(dossier.c_str(), W_OK | X_OK) != 0)
            return std::string("dossier fermé en écriture pour ") + option + " : " +
                   citerDansUneLigne(chemin);
        // Nothing that comparer reads: the learners' files, a share.
        if (dossierDeLaClasse && sousLeDossier(dossier, *dossierDeLaClasse))
            return std::string(option) +
                   " est dans le dossier de la classe : " + citerDansUneLigne(chemin);
        const Lieu lieu{{{d.st_dev, d.st_ino}, nom}, fichierDe(cible), option};
        if (lieu.fichier &&
            std::find(lues.begin(), lues.end(), *lieu.fichier) != lues.end())
            return std::string(option) +
                   " est une des parts à fusionner : " + citerDansUneLigne(chemin);
        for (const Lieu& autre : vus)
            if (autre.place == lieu.place ||
                (autre.fichier && lieu.fichier && *autre.fichier == *lieu.fichier))
                return std::string(autre.option) + " et " + option +
                       " nomment le même fichier : " + citerDansUneLigne(chemin);
        vus.push_back(lieu);
    }
    return {};
}

bool ecrireLesRapports(const Classe& classe, const Fichiers& fichiers, std::ostream& err,
                       bool (*arreter)()) {
    bool perdu = false;
    for (const Format& format : FORMATS) {
        const std::string& chemin = fichiers.*format.chemin;
        // A report is written whole or not started: a signal stops before.
        if (arreter != nullptr && arreter()) break;
        if (chemin.empty()) continue;
        std::string ailleurs;
        const int e =
            ecrireFichier(chemin, format.former(classe), fichiers.aTraverser, ailleurs);
        // Stopped by a signal: that report was not written, and is no failure.
        if (e == EINTR && arreter != nullptr && arreter()) break;
        if (e != 0) {
            commun::signaler(
                err, NOM, commun::Probleme::echecSysteme,
                "écriture de " + citerDansUneLigne(chemin) + " : " + std::strerror(e) +
                    (ailleurs.empty()
                         ? ""
                         : " ; rapport écrit à côté : " + citerDansUneLigne(ailleurs)));
            perdu = true;
        }
    }
    return !perdu;
}

bool entreesEcrites(const std::vector<Bilan>& bilans, std::ostream& err) {
    bool toutes = true;
    for (const Bilan& b : bilans) {
        if (!b.constat || b.constat->entreePerdue.empty()) continue;
        commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                         "écriture de l'entrée " + b.constat->entreePerdue);
        toutes = false;
    }
    return toutes;
}

int publierLaClasse(const Classe& classe, const Fichiers& fichiers, std::ostream& out,
                    std::ostream& err, bool (*arreter)()) {
    // Every file is tried, and before stdout: a stdout that fails (a full
    // disk) ends the run, and must not take the reports with it.
    bool perdu = !ecrireLesRapports(classe, fichiers, err, arreter);
    perdu = !entreesEcrites(classe.bilans, err) || perdu;
    if (!fichiers.retours.empty() && !(arreter != nullptr && arreter()))
        perdu = !ecrireLesRetours(classe, fichiers.retours, err) || perdu;
    if (arreter != nullptr && arreter()) return STATUT_INTERROMPU;
    ecrireGrille(out, classe);
    ecrireLesCommunes(out, classe);
    ecrireLesEchecs(out, classe);
    if (perdu) return commun::STATUT_ECHEC_SYSTEME;
    const bool echec = std::any_of(classe.bilans.begin(), classe.bilans.end(), enEchec);
    return echec ? STATUT_DIFFERENCE : STATUT_ACCORD;
}

}  // namespace comparer
