// A candidate whose child leaves its session and its outputs, and sleeps.
#include <unistd.h>

int main() {
    if (fork() == 0) {
        setsid();
        close(0);
        close(1);
        close(2);
        for (;;) pause();
    }
    return 0;
}
