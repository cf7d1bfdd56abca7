// A candidate whose child keeps running, holding the outputs open.
#include <unistd.h>

int main() {
    if (fork() == 0) {
        for (;;) pause();
    }
    return 0;
}
