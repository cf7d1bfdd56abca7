#pragma once
// For candidates written around the model: each is the model but for one
// mistake, added before it (on the input) or after it (on the output). The
// model's path is the candidate's first argument.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// All of stdin.
inline std::string toutLire() {
    std::string lu;
    char tampon[65536];
    for (ssize_t n; (n = read(0, tampon, sizeof tampon)) > 0;)
        lu.append(tampon, static_cast<std::size_t>(n));
    return lu;
}

inline bool toutEcrire(int fd, const std::string& octets) {
    for (std::size_t fait = 0; fait < octets.size();) {
        const ssize_t n = write(fd, octets.data() + fait, octets.size() - fait);
        if (n <= 0) return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

// The model, in place of this process, reading entree on its stdin.
[[noreturn]] inline void devenirLeModele(const char* modele, const std::string& entree) {
    const int fd = memfd_create("entree", 0);
    if (fd < 0 || !toutEcrire(fd, entree) || lseek(fd, 0, SEEK_SET) != 0 ||
        dup2(fd, 0) < 0)
        _exit(3);
    execl(modele, modele, static_cast<char*>(nullptr));
    _exit(3);
}

// What the model writes on stdout for entree, and its status.
inline std::string sortieDuModele(const char* modele, const std::string& entree,
                                  int* statut) {
    int tube[2];
    if (pipe(tube) != 0) _exit(3);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], 1);
        close(tube[0]);
        close(tube[1]);
        devenirLeModele(modele, entree);
    }
    close(tube[1]);
    std::string sortie;
    char tampon[65536];
    for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;)
        sortie.append(tampon, static_cast<std::size_t>(n));
    close(tube[0]);
    int etat = 0;
    waitpid(pid, &etat, 0);
    *statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 3;
    return sortie;
}
