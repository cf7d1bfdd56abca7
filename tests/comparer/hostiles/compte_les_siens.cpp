// A candidate that says how many other processes are copies of it with its
// marker (its first argument), then leaves a child of its own, out of its
// session, sleeping: each trial must find none left by the one before.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int autres = 0;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* e = readdir(proc)) {
            if (e->d_name[0] < '0' || e->d_name[0] > '9' ||
                std::atoi(e->d_name) == getpid())
                continue;
            const std::string chemin = std::string("/proc/") + e->d_name + "/cmdline";
            std::string ligne;
            const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
            char tampon[4096];
            for (ssize_t n; fd >= 0 && (n = read(fd, tampon, sizeof tampon)) > 0;)
                ligne.append(tampon, static_cast<std::size_t>(n));
            if (fd >= 0) close(fd);
            const std::string soi = std::string(argv[0]) + '\0' + argv[1] + '\0';
            if (ligne.rfind(soi, 0) == 0) ++autres;
        }
        closedir(proc);
    }
    std::printf("%d autres\n", autres);
    std::fflush(stdout);
    if (fork() == 0) {
        setsid();
        close(0);
        close(1);
        close(2);
        for (;;) pause();
    }
    return 0;
}
