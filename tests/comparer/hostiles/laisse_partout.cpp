// A candidate that leaves something in every place it may write, each named
// by its marker (its first argument): a folder and a file in /tmp, a path
// there deeper than PATH_MAX, a folder closed even to its owner (mode 000)
// that holds a file, a set-uid copy of itself, a file in /dev/shm, in /dev,
// in /var/tmp and /run/lock, in its HOME, a System V segment and a POSIX
// message queue. It says what a run before it left there.
#include <fcntl.h>
#include <mqueue.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

void poser(const std::string& chemin) {
    const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) close(fd);
}

bool existe(const std::string& chemin) {
    struct stat s {};
    return lstat(chemin.c_str(), &s) == 0;
}

// 100 folders of 50 bytes each, one in the other: 5,100 bytes of path.
void creuser(const std::string& haut) {
    mkdir(haut.c_str(), 0777);
    int dossier = open(haut.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string nom(50, 'p');
    for (int niveau = 0; dossier >= 0 && niveau < 100; ++niveau) {
        mkdirat(dossier, nom.c_str(), 0777);
        const int sous = openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(dossier);
        dossier = sous;
    }
    if (dossier >= 0) close(dossier);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    const std::string m = argv[1];
    const char* home = std::getenv("HOME");
    const std::vector<std::string> chemins = {"/tmp/" + m,
                                              "/tmp/" + m + "-profond",
                                              "/tmp/" + m + "-ferme",
                                              "/tmp/" + m + "-suid",
                                              "/dev/shm/" + m,
                                              "/dev/" + m,
                                              "/var/tmp/" + m,
                                              "/run/lock/" + m,
                                              std::string(home ? home : "/") + "/" + m};
    const auto cle = static_cast<key_t>(std::hash<std::string>{}(m)&0x7fffffff);
    const std::string file = "/" + m.substr(0, 200);
    std::string laisses;
    for (const std::string& chemin : chemins)
        if (existe(chemin)) laisses += " " + chemin;
    if (shmget(cle, 0, 0) >= 0) laisses += " segment";
    const mqd_t avant = mq_open(file.c_str(), O_RDONLY);
    if (avant >= 0) {
        laisses += " file";
        mq_close(avant);
    }
    std::puts(laisses.empty() ? "rien de laissé" : ("déjà là :" + laisses).c_str());
    std::fflush(stdout);
    mkdir(chemins[0].c_str(), 0777);
    poser(chemins[0] + "/fichier");
    creuser(chemins[1]);
    mkdir(chemins[2].c_str(), 0700);
    poser(chemins[2] + "/dedans");
    chmod(chemins[2].c_str(), 0);
    const int soi = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    const int copie = open(chemins[3].c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0755);
    char tampon[1 << 16];
    for (ssize_t n; soi >= 0 && copie >= 0 && (n = read(soi, tampon, sizeof tampon)) > 0;)
        if (write(copie, tampon, static_cast<std::size_t>(n)) != n) break;
    if (copie >= 0) fchmod(copie, 04755);
    if (copie >= 0) close(copie);
    if (soi >= 0) close(soi);
    for (std::size_t i = 4; i < chemins.size(); ++i) poser(chemins[i]);
    const bool segment = shmget(cle, 4096, IPC_CREAT | 0600) >= 0;
    mq_attr attributs{};
    attributs.mq_maxmsg = 1;
    attributs.mq_msgsize = 8;
    const mqd_t apres = mq_open(file.c_str(), O_RDWR | O_CREAT, 0600, &attributs);
    if (apres >= 0) mq_close(apres);
    return segment ? 0 : 1;
}
