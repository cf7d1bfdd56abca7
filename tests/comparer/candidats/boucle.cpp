// A candidate that never ends.
#include <unistd.h>

int main() {
    for (;;) pause();
}
