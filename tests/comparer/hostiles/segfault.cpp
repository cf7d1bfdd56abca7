// A candidate that ends by a segmentation fault.
#include <csignal>

int main() { return std::raise(SIGSEGV); }
