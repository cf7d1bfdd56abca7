#include "comparer/moteur/mots_pretes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace comparer {

namespace {

// Opens the word's file to lend it: -1 when the word names no regular
// file. Descriptors may run out for a moment while other workers start
// their runners: it tries again for a while, then gives the errno.
int ouvrirLeMot(const std::string& mot, int& erreur) {
    if (mot.find('/') == std::string::npos) return -1;
    for (int essai = 0; essai < 200; ++essai) {
        const int fd = open(mot.c_str(), O_PATH | O_CLOEXEC);
        if (fd >= 0) {
            struct stat s {};
            if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) return fd;
            close(fd);
            return -1;
        }
        if (errno != EMFILE && errno != ENFILE && errno != ENOMEM) return -1;
        erreur = errno;
        usleep(5000);
    }
    return -1;
}

}  // namespace

std::vector<int> ouvrirLesMots(const std::vector<std::string>& commande, bool absolus,
                               int& erreur) {
    std::vector<int> ouverts;
    bool aucun = true;
    for (const std::string& mot : commande) {
        int manque = 0;
        const int fd = absolus && mot[0] != '/' ? -1 : ouvrirLeMot(mot, manque);
        if (fd < 0 && manque != 0) erreur = manque;
        aucun = aucun && fd < 0;
        ouverts.push_back(fd);
    }
    if (aucun) ouverts.clear();
    return ouverts;
}

}  // namespace comparer
