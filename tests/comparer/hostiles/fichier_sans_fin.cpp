// A candidate that writes the file named by its second argument without end.
#include <fcntl.h>
#include <unistd.h>

#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return 3;
    const std::vector<char> bloc(1 << 16, 'f');
    for (;;) {
        if (write(fd, bloc.data(), bloc.size()) < 0) return 4;
    }
}
