// A candidate that answers as the model (the program after its marker)
// only when it blocks and ignores no signal, as a new process; otherwise it
// says which it holds and fails.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 1;
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    std::string tenus;
    while (std::getline(statut, ligne)) {
        const bool signaux = ligne.starts_with("SigBlk:") || ligne.starts_with("SigIgn:");
        if (signaux && ligne.find_first_not_of('0', 8) != std::string::npos)
            tenus += ligne + "\n";
    }
    if (!tenus.empty()) {
        std::fputs(tenus.c_str(), stderr);
        return 1;
    }
    execv(argv[2], argv + 2);
    return 1;
}
