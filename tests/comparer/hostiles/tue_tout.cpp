// A candidate that kills every process it may.
#include <csignal>
#include <cstdio>

int main() {
    kill(-1, SIGKILL);
    std::puts("encore là");
    return 0;
}
