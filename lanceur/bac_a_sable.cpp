#include "lanceur/bac_a_sable.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

namespace lanceur {

namespace {

// The folders at the root that a program and its libraries are looked for
// in: links to /usr on a merged system, folders of their own elsewhere.
constexpr const char* RACINES[] = {"/bin",   "/sbin",  "/lib",
                                   "/lib32", "/lib64", "/libx32"};

// The few files of /etc that the C library, the dynamic linker, the
// compilers and Python read.
constexpr const char* DANS_ETC[] = {"/etc/ld.so.cache",  "/etc/ld.so.conf",
                                    "/etc/ld.so.conf.d", "/etc/alternatives",
                                    "/etc/localtime",    "/etc/nsswitch.conf"};

// Where the runner is, in the sandbox: a path that tells nothing of the
// teacher's.
constexpr const char* EXECUTANT_DANS_LE_BAC = "/executant";

// The size of the sandbox's /tmp (every run's working folder and scratch
// space, a compiler's output among it) and of its /dev/shm: tmpfs pages,
// emptied after each run.
constexpr std::uint64_t TAILLE_TMP = std::uint64_t{256} << 20;
constexpr std::uint64_t TAILLE_SHM = std::uint64_t{64} << 20;

bool existe(const char* chemin) {
    struct stat s {};
    return lstat(chemin, &s) == 0;
}

}  // namespace

std::vector<std::string> bacASable(const std::string& executant,
                                   const std::vector<std::string>& cacher) {
    // The machine's /tmp, so that the runner empties only a /tmp of its own.
    struct stat tmp {};
    const std::string appareil =
        stat("/tmp", &tmp) == 0
            ? std::to_string(static_cast<unsigned long long>(tmp.st_dev))
            : "";
    std::vector<std::string> mots = {"bwrap",         "--die-with-parent",
                                     "--unshare-pid", "--unshare-net",
                                     "--unshare-ipc", "--unshare-uts",
                                     "--new-session", "--ro-bind",
                                     "/usr",          "/usr"};
    for (const char* racine : RACINES) {
        char cible[PATH_MAX];
        const ssize_t n = readlink(racine, cible, sizeof cible - 1);
        if (n > 0) {
            mots.insert(
                mots.end(),
                {"--symlink", std::string(cible, static_cast<std::size_t>(n)), racine});
        } else if (existe(racine)) {
            mots.insert(mots.end(), {"--ro-bind", racine, racine});
        }
    }
    // bwrap would make /etc private to root.
    mots.insert(mots.end(), {"--perms", "0755", "--dir", "/etc"});
    for (const char* fichier : DANS_ETC)
        mots.insert(mots.end(), {"--ro-bind-try", fichier, fichier});
    for (const std::string& fichier : cacher)
        mots.insert(mots.end(), {"--ro-bind", "/dev/null", fichier});
    mots.insert(mots.end(), {"--dev",
                             "/dev",
                             "--proc",
                             "/proc",
                             "--size",
                             std::to_string(TAILLE_SHM),
                             "--perms",
                             "01777",
                             "--tmpfs",
                             "/dev/shm",
                             "--size",
                             std::to_string(TAILLE_TMP),
                             "--perms",
                             "01777",
                             "--tmpfs",
                             "/tmp",
                             "--ro-bind",
                             executant,
                             EXECUTANT_DANS_LE_BAC,
                             "--chdir",
                             "/tmp",
                             "--as-pid-1",
                             "--",
                             EXECUTANT_DANS_LE_BAC,
                             appareil});
    return mots;
}

}  // namespace lanceur
