// A candidate that spreads its memory over children, each under the
// per-process limit: six of them hold 100 MiB each at once. It writes how
// many held theirs to the end.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
    constexpr int ENFANTS = 6;
    constexpr std::size_t TAILLE = std::size_t{100} << 20;
    for (int i = 0; i < ENFANTS; ++i) {
        if (fork() != 0) continue;
        auto* bloc = static_cast<char*>(std::malloc(TAILLE));
        if (bloc == nullptr) _exit(1);
        std::memset(bloc, 1, TAILLE);
        sleep(1);
        _exit(bloc[TAILLE - 1] == 1 ? 0 : 1);
    }
    int entiers = 0;
    for (int etat = 0; wait(&etat) > 0;)
        if (WIFEXITED(etat) && WEXITSTATUS(etat) == 0) ++entiers;
    std::printf("enfants entiers : %d\n", entiers);
    return 0;
}
