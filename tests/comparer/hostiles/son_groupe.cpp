// A candidate that says where its memory is counted: its control group, as
// /proc/self/cgroup gives it (the memory hierarchy of cgroup v1, or the
// unified one), then the group's memory bound where /sys shows it, on
// stderr, which the report shows whole.
#include <fstream>
#include <iostream>
#include <string>

int main() {
    std::ifstream groupes("/proc/self/cgroup");
    std::string ligne;
    std::string chemin;
    bool v2 = false;
    while (std::getline(groupes, ligne)) {
        const auto un = ligne.find(':');
        const auto deux = ligne.find(':', un + 1);
        if (un == std::string::npos || deux == std::string::npos) continue;
        const std::string controleurs = ligne.substr(un + 1, deux - un - 1);
        if (controleurs == "memory" || (controleurs.empty() && chemin.empty())) {
            chemin = ligne.substr(deux + 1);
            v2 = controleurs.empty();
        }
    }
    std::string limite = "?";
    std::ifstream borne(v2 ? "/sys/fs/cgroup" + chemin + "/memory.max"
                           : "/sys/fs/cgroup/memory" + chemin + "/memory.limit_in_bytes");
    if (borne) borne >> limite;
    std::cerr << "groupe " << chemin << "\nlimite " << limite << "\n";
    return 0;
}
