// A candidate that ignores SIGTERM and computes forever.
#include <csignal>

int main() {
    std::signal(SIGTERM, SIG_IGN);
    volatile unsigned long n = 0;
    for (;;) n = n + 1;
}
