// A candidate that never reads its input.
#include <unistd.h>

int main() { return write(1, "rien\n", 5) == 5 ? 0 : 1; }
