#include "lanceur/verrou.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanceur {

bool tenir(int fd, const std::string& chemin) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    struct stat tenu {};
    struct stat la {};
    return fstat(fd, &tenu) == 0 && lstat(chemin.c_str(), &la) == 0 &&
           tenu.st_dev == la.st_dev && tenu.st_ino == la.st_ino;
}

int prendreUnReste(const std::string& chemin) {
    // O_NONBLOCK: a FIFO of that name is opened without waiting for a writer.
    const int fd = open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    close(fd);
    return -1;
}

}  // namespace lanceur
