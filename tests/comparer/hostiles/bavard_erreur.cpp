// A candidate that writes on stderr as many MiB as its second argument
// says (after the marker), 1024 by default.
#include <unistd.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const long mio = argc > 2 ? std::atol(argv[2]) : 1024;
    const std::vector<char> bloc(1 << 20, 'e');
    for (long i = 0; i < mio; ++i) {
        if (write(2, bloc.data(), bloc.size()) < 0) return 1;
    }
    return 0;
}
