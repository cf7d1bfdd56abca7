/*
 * Holds O_PATH descriptors on the files that a command's words name, and rewrites argv through
 * them. The constructors fill passages_ with path strings already built, so that emprunter, run
 * after the fork, only tests paths, chooses one and clears a descriptor flag. The pointers it
 * leaves in argv lead into those strings, so the object must stay alive until exec.
 */
#include "lanceur/passages.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lanceur {

namespace {

std::string parDescripteur(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Reachable by the calling process: every folder on the way may be passed.
bool atteint(const char* chemin) { return access(chemin, F_OK) == 0 || errno != EACCES; }

// Clears FD_CLOEXEC: a script's interpreter opens its /proc/self/fd path only after exec, when the
// descriptor must still exist.
void garderAuDelaDExec(int fd) { fcntl(fd, F_SETFD, 0); }

}  // namespace

Passages::Passages(const std::vector<std::string>& commande, const std::string& dossier) {
    const int base = dossier.empty()
                         ? AT_FDCWD
                         : open(dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t i = 0; i < commande.size(); ++i) {
        const std::string& mot = commande[i];
        Passage p;
        p.mot = i;
        p.fichier = openat(base, mot.c_str(), O_PATH | O_CLOEXEC);
        if (p.fichier < 0) continue;
        p.parFichier = parDescripteur(p.fichier);
        // Through the folder that holds it, the file keeps its name: a
        // compiler still sees its suffix, a script the folder of its
        // modules.
        const auto barre = mot.find_last_not_of('/');
        // Trailing slashes are passed over first: for "bin/outil/", barre is 8 and avant 3, giving
        // the parent "bin" and the suffix "/outil/". A word without a folder part gets no
        // parDossier.
        const auto avant = barre == std::string::npos ? barre : mot.rfind('/', barre);
        if (avant != std::string::npos && barre != std::string::npos) {
            const std::string parent = avant == 0 ? "/" : mot.substr(0, avant);
            p.dossier = openat(base, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (p.dossier >= 0)
                p.parDossier = parDescripteur(p.dossier) + mot.substr(avant);
        }
        passages_.push_back(std::move(p));
    }
    // AT_FDCWD is negative, so only a folder opened above is closed here.
    if (base >= 0) close(base);
}

Passages::Passages(const std::vector<int>& pretes) {
    for (std::size_t i = 0; i < pretes.size(); ++i) {
        if (pretes[i] < 0) continue;
        Passage p;
        p.mot = i;
        p.fichier = pretes[i];
        p.parFichier = parDescripteur(p.fichier);
        p.prete = true;
        passages_.push_back(std::move(p));
    }
}

Passages::~Passages() {
    for (const Passage& p : passages_) {
        if (p.prete) continue;
        close(p.fichier);
        if (p.dossier >= 0) close(p.dossier);
    }
}

const char* Passages::emprunter(char** argv) const {
    const char* programme = argv[0];
    for (const Passage& p : passages_) {
        if (!p.prete && atteint(argv[p.mot])) continue;
        const char* chemin = p.parFichier.c_str();
        // The folder may itself refuse passage to the new uid; the file's own descriptor then
        // serves.
        if (p.dossier >= 0 && atteint(p.parDossier.c_str())) {
            chemin = p.parDossier.c_str();
            garderAuDelaDExec(p.dossier);
        } else {
            garderAuDelaDExec(p.fichier);
        }
        if (p.mot == 0) {
            programme = chemin;
        } else {
            argv[p.mot] = const_cast<char*>(chemin);
        }
    }
    return programme;
}

}  // namespace lanceur
