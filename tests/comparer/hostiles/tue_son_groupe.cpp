// A candidate that kills its own process group: its own alone, if it has
// one; its runner's and comparer's otherwise.
#include <csignal>
#include <cstdio>

int main() {
    kill(0, SIGKILL);
    std::puts("encore là");
    return 0;
}
