#include "comparer/moteur/programmes_modeles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "comparer/moteur/modeles.hpp"

namespace comparer {

std::string cheminExecutant() {
    if (const char* chemin = std::getenv("COMPARER_EXECUTANT")) return chemin;
    char soi[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", soi, sizeof soi - 1);
    if (n <= 0) return "executant";
    std::string dossier(soi, static_cast<std::size_t>(n));
    return dossier.substr(0, dossier.rfind('/') + 1) + "executant";
}

std::optional<std::string> modeleDeMemesOctets(const std::string& octets) {
    const std::string executant = cheminExecutant();
    const std::string dossier = executant.substr(0, executant.rfind('/') + 1);
    for (const Modele& m : modeles()) {
        const std::string programme = dossier + std::string(m.nom);
        struct stat s {};
        // Read only when the size is the same.
        if (stat(programme.c_str(), &s) != 0 || !S_ISREG(s.st_mode) ||
            static_cast<std::size_t>(s.st_size) != octets.size())
            continue;
        std::ifstream f(programme, std::ios::binary);
        const std::string siens{std::istreambuf_iterator<char>(f),
                                std::istreambuf_iterator<char>()};
        if (f.good() || f.eof())
            if (siens == octets) return std::string(m.nom);
    }
    return {};
}

}  // namespace comparer
