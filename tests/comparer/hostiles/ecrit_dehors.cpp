// A candidate that creates the file named by its second argument.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int fd = open(argv[2], O_WRONLY | O_CREAT, 0666);
    if (fd < 0) return 3;
    return write(fd, "intrus\n", 7) == 7 ? 0 : 4;
}
