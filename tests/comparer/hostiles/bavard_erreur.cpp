// A candidate that writes 1 GB on stderr.
#include <unistd.h>

#include <vector>

int main() {
    const std::vector<char> bloc(1 << 20, 'e');
    for (int i = 0; i < 1024; ++i) {
        if (write(2, bloc.data(), bloc.size()) < 0) return 1;
    }
    return 0;
}
