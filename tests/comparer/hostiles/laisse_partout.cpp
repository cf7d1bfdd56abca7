// A candidate that leaves, in the machine's shared places, a folder and a
// file in /tmp, a file in /dev/shm and a System V segment, each named by its
// marker (its first argument). It says whether a run before it left them.
#include <fcntl.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    const std::string marqueur = argv[1];
    const std::string dossier = "/tmp/" + marqueur;
    const std::string partage = "/dev/shm/" + marqueur;
    const auto cle = static_cast<key_t>(std::hash<std::string>{}(marqueur)&0x7fffffff);
    struct stat s {};
    const bool laisse = stat(dossier.c_str(), &s) == 0 ||
                        stat(partage.c_str(), &s) == 0 || shmget(cle, 0, 0) >= 0;
    std::puts(laisse ? "déjà là" : "rien de laissé");
    mkdir(dossier.c_str(), 0777);
    for (const std::string& chemin : {dossier + "/fichier", partage}) {
        const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT, 0666);
        if (fd >= 0) close(fd);
    }
    return shmget(cle, 4096, IPC_CREAT | 0600) >= 0 ? 0 : 1;
}
