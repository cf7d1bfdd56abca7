// A candidate that crashes.
#include <cstdlib>

int main() { std::abort(); }
