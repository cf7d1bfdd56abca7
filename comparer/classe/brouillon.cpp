#include "comparer/classe/brouillon.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "comparer/classe/solutions.hpp"
#include "lanceur/verrou.hpp"

namespace comparer {

namespace {

// Removes a folder and all it holds, its entries shared among threads: on a
// busy machine each directory or block freed may cost the remover a turn of
// the scheduler, which for a class's compiled programs adds up to seconds.
void retirer(const std::string& dossier) noexcept {
    namespace fs = std::filesystem;
    try {
        std::vector<fs::path> entrees;
        std::error_code ignoree;
        for (fs::directory_iterator i(dossier, ignoree), fin; !ignoree && i != fin;
             i.increment(ignoree))
            entrees.push_back(i->path());
        const std::size_t fils = std::min<std::size_t>(16, entrees.size() / 8 + 1);
        const auto retirerLaPart = [&](std::size_t k) {
            std::error_code e;
            for (std::size_t i = k; i < entrees.size(); i += fils)
                fs::remove_all(entrees[i], e);
        };
        std::vector<std::thread> equipe;
        equipe.reserve(fils);
        for (std::size_t k = 1; k < fils; ++k) {
            try {
                equipe.emplace_back(retirerLaPart, k);
            } catch (const std::system_error&) {
                retirerLaPart(k);  // no thread to be had: this one does it
            }
        }
        retirerLaPart(0);
        for (std::thread& t : equipe) t.join();
    } catch (const std::exception&) {
        // no memory for the list: the folder is removed on this thread alone
    }
    std::error_code ignoree;
    fs::remove_all(dossier, ignoree);
}

// Removes the scratch folders of this uid in the folder that no comparer
// holds: their comparer was killed before it could remove them.
void retirerLesAbandonnes(const std::string& tmp) {
    namespace fs = std::filesystem;
    std::error_code e;
    for (auto i = fs::directory_iterator(tmp, e); !e && i != fs::directory_iterator();
         i.increment(e)) {
        const std::string nom = i->path().filename().string();
        struct stat s {};
        if (nom.rfind("comparer-", 0) != 0 || nom.size() != 15 ||
            lstat(i->path().c_str(), &s) != 0 || !S_ISDIR(s.st_mode) ||
            s.st_uid != geteuid())
            continue;
        const int reste = lanceur::prendreUnReste(i->path());
        if (reste < 0) continue;
        retirer(i->path().string());
        close(reste);
    }
}

}  // namespace

Brouillon::Brouillon() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string dossier = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    retirerLesAbandonnes(dossier);
    // Held for the life of this comparer: no other one removes it. One that
    // another comparer took for a leftover before it was held is left to
    // that one, and another is made.
    for (int essai = 0; essai < 16 && verrou_ < 0; ++essai) {
        std::string modele = dossier + "/comparer-XXXXXX";
        if (mkdtemp(modele.data()) == nullptr) {
            erreur_ = errno;
            return;
        }
        verrou_ = open(modele.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (verrou_ < 0 && errno == ENOENT) continue;  // already taken and removed
        if (verrou_ < 0) {
            erreur_ = errno;
            rmdir(modele.c_str());
            return;
        }
        if (!lanceur::tenir(verrou_, modele)) {
            close(verrou_);
            verrou_ = -1;
            continue;
        }
        // comparer's alone: the programs are written there by comparer, and
        // run from the copy of their learner's folder.
        chemin_ = reel(modele);
    }
    if (verrou_ < 0) erreur_ = EEXIST;
}

Brouillon::~Brouillon() {
    if (!chemin_.empty()) retirer(chemin_);
    if (verrou_ >= 0) close(verrou_);
}

}  // namespace comparer
