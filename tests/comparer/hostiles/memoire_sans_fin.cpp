// A candidate that allocates until it cannot, then says how many MiB it got.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
    long mio = 0;
    while (void* p = std::malloc(1 << 20)) {
        std::memset(p, 1, 1 << 20);
        ++mio;
    }
    std::printf("%ld Mio\n", mio);
    return 0;
}
