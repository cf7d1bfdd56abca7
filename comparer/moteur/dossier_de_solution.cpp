#include "comparer/moteur/dossier_de_solution.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace comparer {

namespace {

// The folders that every run sees already, the sandbox showing them: a
// word that names a file there (an interpreter by its path) is no
// solution.
constexpr const char* DU_SYSTEME[] = {"/usr/", "/bin/", "/sbin/", "/lib", "/etc/"};

std::optional<std::string> reel(const std::string& chemin) {
    char r[PATH_MAX];
    if (realpath(chemin.c_str(), r) == nullptr) return {};
    return std::string(r);
}

bool duSysteme(const std::string& chemin) {
    return std::any_of(std::begin(DU_SYSTEME), std::end(DU_SYSTEME),
                       [&](const char* d) { return chemin.rfind(d, 0) == 0; });
}

// Inside the folder (its real path): the path below it, or nothing.
std::optional<std::string> dessous(const std::string& chemin,
                                   const std::string& dossier) {
    const std::string haut = dossier == "/" ? dossier : dossier + "/";
    if (chemin.size() <= haut.size() || chemin.rfind(haut, 0) != 0) return {};
    return chemin.substr(haut.size());
}

// The open file's bytes, when it is a regular file of plafond bytes at
// most, and still so as it is read; nothing otherwise.
std::optional<std::string> lireBorne(int fd, std::uint64_t plafond, bool& executable) {
    struct stat s {};
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) ||
        static_cast<std::uint64_t>(s.st_size) > plafond)
        return {};
    executable = (s.st_mode & S_IXUSR) != 0;
    // One byte more than its size, to see that it did not grow.
    std::string octets(static_cast<std::size_t>(s.st_size) + 1, '\0');
    std::size_t lus = 0;
    for (ssize_t n;
         lus < octets.size() && (n = read(fd, &octets[lus], octets.size() - lus)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        lus += static_cast<std::size_t>(n);
    }
    if (lus == octets.size()) return {};
    octets.resize(lus);
    return octets;
}

// The folder being read: what it has taken so far against the bounds.
struct Lecture {
    std::string reelDuHaut;  // the folder's real path
    bool refuserLesLiens = false;
    lanceur::Copie fichiers;
    std::vector<std::string> pris;  // their paths, for the files named first
    std::uint64_t octets = 0;
    std::size_t laisses = 0;
    std::string lienSortant;
    int erreur = 0;
};

// One file into the copy, from its descriptor, within the bounds unless the
// command names it (then as large as a run may hold).
bool prendre(Lecture& l, int fd, const std::string& chemin, bool nomme) {
    const std::uint64_t plafond =
        nomme ? lanceur::PLAFOND_RAPPORTE
              : std::min(OCTETS_PAR_FICHIER_COPIE,
                         OCTETS_COPIES - std::min(OCTETS_COPIES, l.octets));
    if (!nomme && l.fichiers.size() >= FICHIERS_COPIES) return false;
    bool executable = false;
    auto octets = lireBorne(fd, plafond, executable);
    if (!octets) return false;
    if (!nomme) l.octets += octets->size();
    l.fichiers.push_back(
        {chemin, executable, std::make_shared<const std::string>(std::move(*octets))});
    l.pris.push_back(chemin);
    return true;
}

std::vector<std::string> noms(int dossier) {
    std::vector<std::string> liste;
    const int copie = dup(dossier);
    DIR* d = copie >= 0 ? fdopendir(copie) : nullptr;
    if (d == nullptr) {
        if (copie >= 0) close(copie);
        return liste;
    }
    while (const dirent* e = readdir(d)) {
        const std::string nom = e->d_name;
        // Hidden entries (.git, an editor's files) are not the solution's.
        if (!nom.empty() && nom[0] != '.') liste.push_back(nom);
    }
    closedir(d);
    std::sort(liste.begin(), liste.end());
    return liste;
}

void lireLeDossier(Lecture& l, int dossier, const std::string& prefixe, int profondeur);

// A link of the folder: followed when it leads to a file inside it;
// otherwise left out, and named when links are refused.
void lireUnLien(Lecture& l, int dossier, const std::string& nom,
                const std::string& chemin) {
    const auto cible = reel("/proc/self/fd/" + std::to_string(dossier) + "/" + nom);
    if (cible && dessous(*cible, l.reelDuHaut)) {
        const int fd = open(cible->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && prendre(l, fd, chemin, false)) {
            close(fd);
            return;
        }
        if (fd >= 0) close(fd);
        ++l.laisses;
        return;
    }
    ++l.laisses;
    if (l.refuserLesLiens && l.lienSortant.empty()) {
        char vers[PATH_MAX];
        const ssize_t n = readlinkat(dossier, nom.c_str(), vers, sizeof vers - 1);
        l.lienSortant = chemin + " -> " +
                        (n > 0 ? std::string(vers, static_cast<std::size_t>(n)) : "?");
    }
}

void lireUneEntree(Lecture& l, int dossier, const std::string& nom,
                   const std::string& prefixe, int profondeur) {
    const std::string chemin = prefixe + nom;
    if (std::find(l.pris.begin(), l.pris.end(), chemin) != l.pris.end()) return;
    struct stat s {};
    if (fstatat(dossier, nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISLNK(s.st_mode)) {
        lireUnLien(l, dossier, nom, chemin);
    } else if (S_ISDIR(s.st_mode) && profondeur < PROFONDEUR_COPIEE) {
        const int sous =
            openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sous < 0) return;
        lireLeDossier(l, sous, chemin + "/", profondeur + 1);
        close(sous);
    } else if (S_ISREG(s.st_mode)) {
        const int fd =
            openat(dossier, nom.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno != EACCES) l.erreur = errno;
        if (fd < 0 || !prendre(l, fd, chemin, false)) ++l.laisses;
        if (fd >= 0) close(fd);
    } else if (S_ISDIR(s.st_mode)) {
        ++l.laisses;
    }
}

void lireLeDossier(Lecture& l, int dossier, const std::string& prefixe, int profondeur) {
    for (const std::string& nom : noms(dossier))
        lireUneEntree(l, dossier, nom, prefixe, profondeur);
}

// The copy of the folder under prefixe, the named files first (their names
// in the folder).
DossierDeSolution copier(const std::string& dossier, const std::string& prefixe,
                         const std::string& montre,
                         const std::vector<std::string>& nommes, bool refuserLesLiens) {
    DossierDeSolution d;
    d.montre = montre;
    Lecture l;
    l.refuserLesLiens = refuserLesLiens;
    const int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto haut = reel(dossier);
    if (fd < 0 || !haut) {
        d.erreur = errno == 0 ? ENOENT : errno;
        if (fd >= 0) close(fd);
        return d;
    }
    l.reelDuHaut = *haut;
    for (const std::string& nom : nommes) {
        // A named link is followed only inside the folder when links are
        // refused; the reading of the folder names one that leads out.
        struct stat s {};
        const auto cible = reel("/proc/self/fd/" + std::to_string(fd) + "/" + nom);
        if (fstatat(fd, nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(s.st_mode) && refuserLesLiens && !(cible && dessous(*cible, *haut)))
            continue;
        errno = 0;
        const int f = openat(fd, nom.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (f < 0 || !prendre(l, f, prefixe + nom, true)) {
            d.erreur = errno == 0 ? EFBIG : errno;
            d.illisibles.emplace_back(nom, d.erreur);
        }
        if (f >= 0) close(f);
    }
    lireLeDossier(l, fd, prefixe, 1);
    close(fd);
    d.copie = std::make_shared<const lanceur::Copie>(std::move(l.fichiers));
    d.laisses = l.laisses;
    d.lienSortant = l.lienSortant;
    if (d.erreur == 0) d.erreur = l.erreur;
    return d;
}

// The word of the command that names the solution's file: the program when
// it is a path, or the first later word that names a file of the user's
// (not an option, not a file of the system's folders).
std::optional<std::size_t> motDeLaSolution(const std::vector<std::string>& commande) {
    for (std::size_t i = 0; i < commande.size(); ++i) {
        const std::string& mot = commande[i];
        if (mot.empty() || (i == 0 && mot.find('/') == std::string::npos)) continue;
        if (i > 0 && mot[0] == '-') continue;
        const auto r = reel(mot);
        if (r && estFichier(mot) && !duSysteme(*r)) return i;
    }
    return {};
}

// The word as a path of the copy, with a slash, so that no word that names
// a program (the command's, or one that sh -c runs) is looked for in PATH.
std::string dansLaCopie(const std::string& chemin) {
    return chemin.find('/') == std::string::npos ? "./" + chemin : chemin;
}

// A relative folder as a path below the current folder ("" for itself,
// else ending with a slash); nothing when it goes up ("..").
std::optional<std::string> enDessous(const std::string& dossier) {
    std::string prefixe;
    std::size_t debut = 0;
    while (debut <= dossier.size()) {
        const std::size_t barre = std::min(dossier.find('/', debut), dossier.size());
        const std::string partie = dossier.substr(debut, barre - debut);
        if (partie == "..") return {};
        if (!partie.empty() && partie != ".") prefixe += partie + "/";
        debut = barre + 1;
    }
    return prefixe;
}

}  // namespace

DossierDeSolution copierLeDossier(const std::vector<std::string>& commande,
                                  bool refuserLesLiens) {
    DossierDeSolution d;
    d.commande = commande;
    const auto mot = motDeLaSolution(commande);
    if (!mot) return d;
    const std::string& solution = commande[*mot];
    const auto barre = solution.rfind('/');
    const std::string dossier =
        barre == std::string::npos ? "." : (barre == 0 ? "/" : solution.substr(0, barre));
    const std::string nom =
        barre == std::string::npos ? solution : solution.substr(barre + 1);
    // A folder below the current one is copied where it is: the run's folder
    // stands for the current folder, and the command is the same. Another
    // (a path from /, or one that goes up) is the run's folder itself.
    const auto prefixe = solution[0] == '/' ? std::nullopt : enDessous(dossier);
    d = prefixe ? copier(dossier, *prefixe, "", {nom}, refuserLesLiens)
                : copier(dossier, "", dossier + (dossier == "/" ? "" : "/"), {nom},
                         refuserLesLiens);
    d.commande = commande;
    if (d.erreur != 0 || prefixe) return d;
    // Every word that names a file of the folder, the solution first.
    const auto haut = reel(dossier);
    for (std::size_t i = 0; i < commande.size() && haut; ++i) {
        const auto r = reel(commande[i]);
        const auto chemin =
            r && estFichier(commande[i]) ? dessous(*r, *haut) : std::nullopt;
        const bool copie = chemin && std::any_of(d.copie->begin(), d.copie->end(),
                                                 [&](const lanceur::FichierCopie& f) {
                                                     return f.chemin == *chemin;
                                                 });
        if (i == *mot) {
            d.commande[i] = dansLaCopie(nom);
        } else if (copie && (i > 0 || commande[i].find('/') != std::string::npos)) {
            d.commande[i] = dansLaCopie(*chemin);
        }
    }
    return d;
}

DossierDeSolution copierLeDossierDeLEleve(const std::string& dossier,
                                          const std::vector<std::string>& solutions) {
    return copier(dossier, "", dossier + "/", solutions, true);
}

std::shared_ptr<const lanceur::Copie> avecLeProgramme(
    const std::shared_ptr<const lanceur::Copie>& copie, const std::string& nom,
    const std::string& chemin) {
    const int fd = open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    bool executable = false;
    errno = 0;
    auto octets = lireBorne(fd, lanceur::PLAFOND_RAPPORTE, executable);
    const int erreur = errno;
    close(fd);
    if (!octets) {
        errno = erreur == 0 ? EFBIG : erreur;
        return {};
    }
    auto avec = copie ? std::make_shared<lanceur::Copie>(*copie)
                      : std::make_shared<lanceur::Copie>();
    std::erase_if(*avec, [&](const lanceur::FichierCopie& f) { return f.chemin == nom; });
    avec->push_back({nom, true, std::make_shared<const std::string>(std::move(*octets))});
    return avec;
}

std::string commeMontre(std::string erreur, const std::string& atelier,
                        const std::string& montre) {
    if (atelier.empty()) return erreur;
    const std::string seul = montre.empty() ? "." : montre.substr(0, montre.size() - 1);
    return remplacer(remplacer(std::move(erreur), atelier + "/", montre), atelier, seul);
}

std::string remplacer(std::string texte, const std::string& avant,
                      const std::string& apres) {
    for (auto i = texte.find(avant); !avant.empty() && i != std::string::npos;
         i = texte.find(avant, i + apres.size()))
        texte.replace(i, avant.size(), apres);
    return texte;
}

bool estFichier(const std::string& chemin) {
    struct stat s {};
    return stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

std::shared_ptr<const lanceur::Copie> aucunFichier() {
    static const auto vide = std::make_shared<const lanceur::Copie>();
    return vide;
}

}  // namespace comparer
