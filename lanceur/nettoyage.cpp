#include "lanceur/nettoyage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

namespace lanceur {

namespace {

// The parent's pid from /proc/PID/stat, whose second field, the command's
// name in parentheses, may hold spaces and parentheses itself.
pid_t parentDe(const char* pid) {
    const std::string chemin = std::string("/proc/") + pid + "/stat";
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char tampon[512];
    const ssize_t n = read(fd, tampon, sizeof tampon - 1);
    close(fd);
    if (n <= 0) return -1;
    tampon[n] = '\0';
    const char* fin = std::strrchr(tampon, ')');
    if (fin == nullptr) return -1;
    char etat = 0;
    int parent = -1;
    if (std::sscanf(fin + 1, " %c %d", &etat, &parent) != 2) return -1;
    return parent;
}

// Reaps whatever has ended; true while some child is left.
bool recolter() {
    while (true) {
        const pid_t p = waitpid(-1, nullptr, WNOHANG);
        if (p > 0) continue;
        if (p < 0 && errno == EINTR) continue;
        return p == 0;
    }
}

}  // namespace

std::vector<pid_t> descendants() {
    std::unordered_map<pid_t, std::vector<pid_t>> enfants;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* e = readdir(proc)) {
            if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
            const pid_t parent = parentDe(e->d_name);
            if (parent > 0) enfants[parent].push_back(std::atoi(e->d_name));
        }
        closedir(proc);
    }
    std::vector<pid_t> trouves;
    std::vector<pid_t> aVoir{getpid()};
    while (!aVoir.empty()) {
        const pid_t p = aVoir.back();
        aVoir.pop_back();
        for (const pid_t enfant : enfants[p]) {
            trouves.push_back(enfant);
            aVoir.push_back(enfant);
        }
    }
    return trouves;
}

void tuerLesDescendants() {
    // Without any child, no process of a run is left: each orphan comes back
    // to this subreaper. The /proc walk is only for what is still running.
    while (recolter()) {
        for (const pid_t p : descendants()) kill(p, SIGKILL);
        usleep(100);
    }
}

void tuerToutLEspace() {
    // kill(-1) reaches every process of the namespace but the caller, in one
    // pass that no fork can slip through.
    while (recolter()) {
        kill(-1, SIGKILL);
        usleep(100);
    }
}

namespace {

// How deep the emptying goes before it moves a folder up to the top: it
// bounds the stack and the open descriptors, whatever the depth.
constexpr int PROFONDEUR = 32;

// The names in the folder, read by the kernel's own listing from its start:
// a few calls a folder, where a DIR stream adds as many again.
std::vector<std::string> entrees(int dossier) {
    std::vector<std::string> noms;
    if (lseek(dossier, 0, SEEK_SET) != 0) return noms;
    alignas(8) char tampon[32768];
    long lus = 0;
    while ((lus = syscall(SYS_getdents64, dossier, tampon, sizeof tampon)) > 0) {
        const auto fin = static_cast<std::size_t>(lus);
        for (std::size_t i = 0; i + offsetof(dirent64, d_name) < fin;) {
            dirent64 entree{};
            std::memcpy(&entree, tampon + i, offsetof(dirent64, d_name));
            if (entree.d_reclen == 0 || i + entree.d_reclen > fin) return noms;
            const char* nom = tampon + i + offsetof(dirent64, d_name);
            const std::size_t place = entree.d_reclen - offsetof(dirent64, d_name);
            const std::string n(nom, strnlen(nom, place));
            if (n != "." && n != "..") noms.push_back(n);
            i += entree.d_reclen;
        }
    }
    return noms;
}

// The folders moved to the top during a pass, and the names given them,
// which are never given twice.
struct Deplaces {
    unsigned long cettePasse = 0;
    unsigned long noms = 0;
};

// Removes what the folder holds, on its own file system only; each folder
// is opened from its parent, so that no path grows. A folder at the depth
// bound is moved to the top instead, for the next pass.
void viderDepuis(int dossier, dev_t appareil, int haut, int profondeur,
                 Deplaces& deplaces, const std::string& garder = {}) {
    for (const std::string& nom : entrees(dossier)) {
        if (!garder.empty() && nom == garder) continue;
        struct stat s {};
        if (fstatat(dossier, nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(s.st_mode)) {
            unlinkat(dossier, nom.c_str(), 0);
            continue;
        }
        if (s.st_dev != appareil) continue;
        if (profondeur >= PROFONDEUR) {
            const std::string ailleurs = ".vider-" + std::to_string(getpid()) + "-" +
                                         std::to_string(deplaces.noms++);
            if (renameat(dossier, nom.c_str(), haut, ailleurs.c_str()) == 0)
                ++deplaces.cettePasse;
            continue;
        }
        int sous =
            openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A folder that a run closed to itself (mode 000) is opened again
        // by its owner, once opened up.
        if (sous < 0 && errno == EACCES && s.st_uid == geteuid() &&
            fchmodat(dossier, nom.c_str(), 0700, 0) == 0)
            sous = openat(dossier, nom.c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sous < 0) continue;
        viderDepuis(sous, appareil, haut, profondeur + 1, deplaces);
        close(sous);
        unlinkat(dossier, nom.c_str(), AT_REMOVEDIR);
    }
}

// The ids of the System V objects of the namespace, from /proc/sysvipc,
// those made by createur alone when given: its column in the table is
// colonneCreateur (1 for the first), the creator's uid, which unlike the
// owner's no IPC_SET can change.
std::vector<int> identifiants(const char* table, std::optional<uid_t> createur = {},
                              int colonneCreateur = 0) {
    std::vector<int> ids;
    FILE* f = std::fopen(table, "re");
    if (f == nullptr) return ids;
    char ligne[512];
    bool entete = true;
    while (std::fgets(ligne, sizeof ligne, f) != nullptr) {
        if (entete) {
            entete = false;
            continue;
        }
        // The row's numbers, in order (the key may be negative).
        std::vector<long long> champs;
        char* p = ligne;
        for (char* fin = p;; p = fin) {
            const long long n = std::strtoll(p, &fin, 10);
            if (fin == p) break;
            champs.push_back(n);
        }
        if (champs.size() < 2) continue;
        const auto colonne = static_cast<std::size_t>(colonneCreateur);
        if (createur && (colonne == 0 || champs.size() < colonne ||
                         champs[colonne - 1] != static_cast<long long>(*createur)))
            continue;
        ids.push_back(static_cast<int>(champs[1]));
    }
    std::fclose(f);
    return ids;
}

}  // namespace

void vider(const char* dossier, const std::string& garder) {
    const int haut = open(dossier, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (haut < 0) return;
    struct stat s {};
    if (fstat(haut, &s) == 0) {
        // Each pass empties PROFONDEUR levels and lifts what is deeper.
        Deplaces deplaces;
        do {
            deplaces.cettePasse = 0;
            viderDepuis(haut, s.st_dev, haut, 1, deplaces, garder);
        } while (deplaces.cettePasse > 0);
    }
    close(haut);
}

namespace {

// How many objects of each kind the namespace holds, as the kernel counts
// them: a table is read only where there is one (-1: not known).
union Semun {
    int val;
    semid_ds* buf;
    unsigned short* array;
    seminfo* infos;
};

long segments() {
    shm_info infos{};
    return shmctl(0, SHM_INFO, reinterpret_cast<shmid_ds*>(&infos)) < 0 ? -1
                                                                        : infos.used_ids;
}

long ensembles() {
    seminfo infos{};
    Semun u{};
    u.infos = &infos;
    return semctl(0, 0, SEM_INFO, u) < 0 ? -1 : infos.semusz;
}

long files() {
    msginfo infos{};
    return msgctl(0, MSG_INFO, reinterpret_cast<msqid_ds*>(&infos)) < 0 ? -1
                                                                        : infos.msgpool;
}

}  // namespace

void viderLaMemoirePartagee() {
    if (segments() != 0)
        for (const int id : identifiants("/proc/sysvipc/shm"))
            shmctl(id, IPC_RMID, nullptr);
    if (ensembles() != 0)
        for (const int id : identifiants("/proc/sysvipc/sem")) semctl(id, 0, IPC_RMID);
    if (files() != 0)
        for (const int id : identifiants("/proc/sysvipc/msg"))
            msgctl(id, IPC_RMID, nullptr);
}

namespace {

// Removes the entry nom of the folder (at chemin, open as dossier), with
// all below it; a folder that a run closed to itself is opened up first.
void retirerLEntree(int dossier, const std::string& chemin, const std::string& nom,
                    const struct stat& s) {
    if (!S_ISDIR(s.st_mode)) {
        unlinkat(dossier, nom.c_str(), 0);
        return;
    }
    fchmodat(dossier, nom.c_str(), 0700, 0);
    vider((chemin + "/" + nom).c_str());
    unlinkat(dossier, nom.c_str(), AT_REMOVEDIR);
}

// How deep the search for folders open to all goes below /: where a machine
// keeps them (/tmp, /var/tmp, /run/lock, /dev/shm, /var/lib/php/sessions).
constexpr int PROFONDEUR_DES_OUVERTS = 3;

bool ouvertATous(const struct stat& s) {
    return S_ISDIR(s.st_mode) && (s.st_mode & S_IWOTH) != 0;
}

void chercherLesOuverts(int dossier, const std::string& chemin, int profondeur,
                        std::vector<std::string>& trouves) {
    for (const std::string& nom : entrees(dossier)) {
        const std::string sous = chemin + "/" + nom;
        if (sous == "/proc" || sous == "/sys") continue;
        struct stat s {};
        if (fstatat(dossier, nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(s.st_mode))
            continue;
        if (ouvertATous(s)) {
            trouves.push_back(sous);
            continue;
        }
        if (profondeur >= PROFONDEUR_DES_OUVERTS) continue;
        const int fd =
            openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        chercherLesOuverts(fd, sous, profondeur + 1, trouves);
        close(fd);
    }
}

// Removes what the uid owns in the folder, with all below it, and looks
// for more in each folder below that all may write.
void viderDepuisCeQuiEstA(int dossier, const std::string& chemin, uid_t uid,
                          int profondeur) {
    for (const std::string& nom : entrees(dossier)) {
        struct stat s {};
        if (fstatat(dossier, nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (s.st_uid == uid) {
            retirerLEntree(dossier, chemin, nom, s);
            continue;
        }
        if (!ouvertATous(s) || profondeur >= PROFONDEUR) continue;
        const int sous =
            openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sous < 0) continue;
        viderDepuisCeQuiEstA(sous, chemin + "/" + nom, uid, profondeur + 1);
        close(sous);
    }
}

}  // namespace

std::vector<std::string> nomsDe(const char* dossier) {
    const int haut = open(dossier, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (haut < 0) return {};
    std::vector<std::string> noms = entrees(haut);
    close(haut);
    return noms;
}

void retirerSaufCeuxDe(const char* dossier, const std::vector<std::string>& noms) {
    const int haut = open(dossier, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (haut < 0) return;
    for (const std::string& nom : entrees(haut)) {
        if (std::find(noms.begin(), noms.end(), nom) != noms.end()) continue;
        struct stat s {};
        if (fstatat(haut, nom.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0)
            retirerLEntree(haut, dossier, nom, s);
    }
    close(haut);
}

std::vector<std::string> dossiersOuvertsATous() {
    std::vector<std::string> trouves;
    const int racine = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (racine < 0) return trouves;
    chercherLesOuverts(racine, "", 1, trouves);
    close(racine);
    return trouves;
}

void viderCeQuiEstA(const char* dossier, uid_t uid) {
    const int haut = open(dossier, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (haut < 0) return;
    viderDepuisCeQuiEstA(haut, dossier, uid, 1);
    close(haut);
}

void viderLaMemoirePartageeDe(uid_t uid) {
    // The creator's column: shm "key shmid perms size cpid lpid nattch uid gid
    // cuid", sem "key semid perms nsems uid gid cuid", msg "key msqid perms
    // cbytes qnum lspid lrpid uid gid cuid".
    if (segments() != 0)
        for (const int id : identifiants("/proc/sysvipc/shm", uid, 10))
            shmctl(id, IPC_RMID, nullptr);
    if (ensembles() != 0)
        for (const int id : identifiants("/proc/sysvipc/sem", uid, 7))
            semctl(id, 0, IPC_RMID);
    if (files() != 0)
        for (const int id : identifiants("/proc/sysvipc/msg", uid, 10))
            msgctl(id, IPC_RMID, nullptr);
}

}  // namespace lanceur
