#include "comparer/moteur/uids.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace comparer {

namespace {

// Where every comparer of the machine that runs as root takes its block of
// uids: a lock file per block, held for the life of the process.
constexpr const char* DOSSIER_DES_BLOCS = "/tmp/.comparer-uids";
constexpr uid_t PREMIER_UID = 1'500'000'000;
constexpr uid_t UIDS_PAR_BLOC = 128;
constexpr uid_t BLOCS = 65'536;

// The folder of the locks, root's own and closed to others, or -1 with
// why not: a folder that another account made first (a link, a FIFO, a
// folder of its own) could hand two comparers the same uids.
int dossierDesBlocs(std::string& pourquoi) {
    mkdir(DOSSIER_DES_BLOCS, 0700);
    const int fd =
        open(DOSSIER_DES_BLOCS, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        pourquoi = std::strerror(errno);
        return -1;
    }
    struct stat s {};
    if (fstat(fd, &s) == 0 && s.st_uid == 0 && (s.st_mode & 077) == 0) return fd;
    close(fd);
    pourquoi = "ce dossier n'est pas à root ou est ouvert à d'autres (uid " +
               std::to_string(s.st_uid) + ", mode " +
               std::to_string((s.st_mode >> 6) & 7) +
               std::to_string((s.st_mode >> 3) & 7) + std::to_string(s.st_mode & 7) + ")";
    return -1;
}

// This comparer's block of uids: its first uid, or why there is none.
struct Bloc {
    uid_t premier = 0;
    std::string pourquoi;
};

// The first block whose lock no other comparer holds, in any PID
// namespace: its lock stays taken until this process ends.
Bloc prendreUnBloc() {
    Bloc b;
    const int dossier = dossierDesBlocs(b.pourquoi);
    if (dossier < 0) {
        b.pourquoi = "verrou des uids des candidats " + std::string(DOSSIER_DES_BLOCS) +
                     " : " + b.pourquoi;
        return b;
    }
    for (uid_t bloc = 0; bloc < BLOCS; ++bloc) {
        const std::string nom = std::to_string(bloc);
        const int verrou =
            openat(dossier, nom.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (verrou < 0) continue;
        if (flock(verrou, LOCK_EX | LOCK_NB) == 0) {
            close(dossier);
            b.premier = PREMIER_UID + UIDS_PAR_BLOC * bloc;  // the lock is never released
            return b;
        }
        close(verrou);
    }
    close(dossier);
    b.pourquoi = "verrou des uids des candidats : les " + std::to_string(BLOCS) +
                 " blocs de " + std::string(DOSSIER_DES_BLOCS) + " sont pris";
    return b;
}

const Bloc& leBloc() {
    static const Bloc bloc = prendreUnBloc();
    return bloc;
}

}  // namespace

std::string sansUidsPropres() {
    return geteuid() == 0 ? leBloc().pourquoi : std::string();
}

lanceur::Identite identiteDesCandidats(int numero) {
    lanceur::Identite identite;
    if (geteuid() != 0) return identite;
    const uid_t id = leBloc().premier + static_cast<uid_t>(numero);
    identite.uid = id;
    identite.gid = static_cast<gid_t>(id);
    identite.choisie = true;
    return identite;
}

}  // namespace comparer
