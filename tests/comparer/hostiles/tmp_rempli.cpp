// A candidate that says whether /tmp holds what it leaves there, then leaves
// a folder and a file: in the sandbox each trial must find none of it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int main() {
    struct stat s {};
    std::puts(stat("/tmp/laisse", &s) == 0 ? "déjà là" : "rien de laissé");
    mkdir("/tmp/laisse", 0777);
    const int fd = open("/tmp/laisse/fichier", O_WRONLY | O_CREAT, 0666);
    if (fd >= 0) close(fd);
    return 0;
}
