// A candidate that closes its outputs and goes on running.
#include <unistd.h>

int main() {
    close(1);
    close(2);
    for (;;) pause();
}
