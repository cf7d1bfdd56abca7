/*
 * Names and writes the file that holds a finding's whole input, in a given folder or in a
 * temporary one that is made once per process and shared by its threads behind a mutex.
 */
#include "comparer/rapport/entree_entiere.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "common/flux_systeme.hpp"

namespace comparer {

std::string dossierTemporaireDesEntrees() {
    static std::mutex verrou;
    static std::string dossier;
    static bool essaye = false;
    const std::lock_guard garde(verrou);
    if (!essaye) {
        // Set before the attempt, so that a failure is remembered too and later calls return the
        // empty string at once.
        essaye = true;
        const char* tmp = std::getenv("TMPDIR");
        std::string modele = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") +
                             "/comparer-entrees-XXXXXX";
        if (mkdtemp(modele.data()) != nullptr) dossier = modele;
    }
    return dossier;
}

int ecrireLEntree(const std::string& dossier, const std::string& chemin,
                  const std::string& entree) {
    // mkdir makes one level only, hence the folder first; without a learner both paths are the
    // same and the second call gives EEXIST.
    for (const std::string& d : {dossier, chemin.substr(0, chemin.rfind('/'))})
        if (mkdir(d.c_str(), 0755) != 0 && errno != EEXIST) return errno;
    const int fd =
        open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const bool ecrit =
        commun::ecrireTout(fd, entree.data(), entree.data() + entree.size());
    // errno is saved here because close may overwrite it.
    const int erreur = ecrit ? 0 : errno;
    return close(fd) != 0 && erreur == 0 ? errno : erreur;
}

std::string cheminDeLEntree(const std::string& dossier, const std::string& eleve,
                            const std::string& exercice) {
    return dossier + "/" + (eleve.empty() ? "" : eleve + "/") + exercice + ".entree";
}

}  // namespace comparer
