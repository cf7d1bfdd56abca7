// The emptying of a folder after a run, as the runner makes it: whatever
// the run left there, however deep (paths far past PATH_MAX) or closed
// (a folder of mode 000 that holds a file), nothing is left.
#include "lanceur/nettoyage.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Folders of 50 bytes, one in the other, from haut.
void creuser(const std::string& haut, int niveaux) {
    int dossier = open(haut.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string nom(50, 'p');
    for (int niveau = 0; dossier >= 0 && niveau < niveaux; ++niveau) {
        ASSERT_EQ(mkdirat(dossier, nom.c_str(), 0700), 0);
        const int sous = openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(dossier);
        dossier = sous;
    }
    ASSERT_GE(dossier, 0);
    const int fichier = openat(dossier, "fond", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fichier, 0);
    if (fichier >= 0) close(fichier);
    close(dossier);
}

TEST(Vider, RienNeResteQuelsQueSoientLaProfondeurEtLesDroits) {
    const fs::path dossier =
        fs::temp_directory_path() / ("vider-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier / "garde");
    fs::create_directories(dossier / "profond");
    // Three passes of the emptying's depth bound, and more.
    creuser((dossier / "profond").string(), 100);
    fs::create_directories(dossier / "ferme");
    {
        const int fd = open((dossier / "ferme" / "dedans").c_str(),
                            O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    ASSERT_EQ(chmod((dossier / "ferme").c_str(), 0), 0);
    lanceur::vider(dossier.c_str(), "garde");
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(dossier))
        restes.push_back(e.path().filename().string());
    EXPECT_EQ(restes, std::vector<std::string>{"garde"});
    fs::remove_all(dossier);
}

}  // namespace
