// A candidate that leaves 200 children that closed their outputs.
#include <unistd.h>

int main() {
    for (int i = 0; i < 200; ++i) {
        if (fork() == 0) {
            close(0);
            close(1);
            close(2);
            for (;;) pause();
        }
    }
    return 0;
}
