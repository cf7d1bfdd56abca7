// A right candidate that first writes 100 kB on stderr: it runs the program
// named by its second argument after that.
#include <unistd.h>

#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::vector<char> bloc(100'000, 'e');
    if (write(2, bloc.data(), bloc.size()) < 0) return 3;
    execv(argv[2], argv + 2);
    return 4;
}
