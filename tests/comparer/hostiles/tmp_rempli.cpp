// A candidate that says how many entries /tmp holds, then leaves a file and a
// folder there: in the sandbox each trial must find /tmp empty.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main() {
    int entrees = 0;
    if (DIR* tmp = opendir("/tmp")) {
        while (const dirent* e = readdir(tmp)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                ++entrees;
        }
        closedir(tmp);
    }
    std::printf("%d dans /tmp\n", entrees);
    mkdir("/tmp/laisse", 0777);
    const int fd = open("/tmp/laisse/fichier", O_WRONLY | O_CREAT, 0666);
    if (fd >= 0) close(fd);
    return 0;
}
