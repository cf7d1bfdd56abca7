// A candidate that writes without end.
#include <cstdio>

int main() {
    static char ligne[4096];
    for (char& c : ligne) c = 'x';
    for (;;) std::fwrite(ligne, 1, sizeof ligne, stdout);
}
