#include "lanceur/groupe.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace lanceur {

namespace {

// The caller's cgroup in the hierarchy of a v1 controller ("memory") or of
// v2 (""), from /proc/self/cgroup.
std::string monGroupe(const std::string& controleur) {
    std::ifstream f("/proc/self/cgroup");
    std::string ligne;
    while (std::getline(f, ligne)) {
        const auto a = ligne.find(':');
        const auto b = ligne.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        const std::string noms = ligne.substr(a + 1, b - a - 1);
        std::istringstream liste(noms);
        for (std::string nom; std::getline(liste, nom, ',');)
            if (nom == controleur) return ligne.substr(b + 1);
        if (controleur.empty() && noms.empty() && ligne.rfind("0:", 0) == 0)
            return ligne.substr(b + 1);
    }
    return {};
}

bool ecrire(const std::string& chemin, const std::string& texte) {
    const int fd = open(chemin.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok =
        write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    return close(fd) == 0 && ok;
}

std::string lire(const std::string& chemin) {
    std::ifstream f(chemin);
    std::string texte;
    std::getline(f, texte);
    return texte;
}

bool existe(const std::string& chemin) {
    struct stat s {};
    return stat(chemin.c_str(), &s) == 0;
}

}  // namespace

Groupe::Groupe(const std::string& nom, std::uint64_t memoire, std::uint64_t taches) {
    const std::string racine = "/sys/fs/cgroup";
    std::vector<std::pair<std::string, std::string>> reglages;  // file, value
    const std::string v1Memoire = racine + "/memory" + monGroupe("memory");
    const std::string v1Taches = racine + "/pids" + monGroupe("pids");
    const std::string unifie = racine + monGroupe("");
    if (existe(racine + "/memory/cgroup.procs") &&
        existe(racine + "/pids/cgroup.procs")) {
        dossiers_ = {v1Memoire + "/" + nom, v1Taches + "/" + nom};
        memoire_ = dossiers_[0];
        if (memoire > 0)
            reglages = {
                {dossiers_[0] + "/memory.limit_in_bytes", std::to_string(memoire)},
                {dossiers_[0] + "/memory.memsw.limit_in_bytes", std::to_string(memoire)}};
        if (taches > 0)
            reglages.emplace_back(dossiers_[1] + "/pids.max", std::to_string(taches));
    } else if (existe(racine + "/cgroup.controllers") &&
               lire(unifie + "/cgroup.subtree_control").find("memory") !=
                   std::string::npos &&
               lire(unifie + "/cgroup.subtree_control").find("pids") !=
                   std::string::npos) {
        v2_ = true;
        dossiers_ = {unifie + "/" + nom};
        memoire_ = dossiers_[0];
        if (memoire > 0)
            reglages = {{dossiers_[0] + "/memory.max", std::to_string(memoire)},
                        {dossiers_[0] + "/memory.swap.max", "0"}};
        if (taches > 0)
            reglages.emplace_back(dossiers_[0] + "/pids.max", std::to_string(taches));
    } else {
        return;
    }
    // Only the folders made here are the group's, to remove.
    std::vector<std::string> faits;
    for (const std::string& dossier : dossiers_) {
        if (mkdir(dossier.c_str(), 0755) == 0) {
            faits.push_back(dossier);
        } else {
            nomPris_ = nomPris_ || errno == EEXIST;
        }
    }
    bool ok = faits.size() == dossiers_.size();
    dossiers_ = faits;
    // The swap bound may not exist (no swap accounting): only the others count.
    for (std::size_t i = 0; ok && i < reglages.size(); ++i)
        ok = ecrire(reglages[i].first, reglages[i].second) ||
             reglages[i].first.find("swap") != std::string::npos ||
             reglages[i].first.find("memsw") != std::string::npos;
    for (const std::string& dossier : dossiers_) {
        if (!ok) break;
        const int fd = open((dossier + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
        ok = fd >= 0;
        if (ok) procs_.push_back(fd);
    }
    if (!ok) tuerEtRetirer();
}

Groupe::~Groupe() { tuerEtRetirer(); }

void Groupe::fermerProcs() {
    for (const int fd : procs_) close(fd);
    procs_.clear();
    joint_ = true;
}

std::uint64_t Groupe::pic() const {
    if (memoire_.empty()) return 0;
    const std::string texte =
        lire(memoire_ + (v2_ ? "/memory.peak" : "/memory.max_usage_in_bytes"));
    return std::strtoull(texte.c_str(), nullptr, 10);
}

// Every task left in the group is killed, until none is left, then the
// group is removed.
void Groupe::tuerEtRetirer() {
    for (const int fd : procs_) close(fd);
    procs_.clear();
    joint_ = false;
    for (const std::string& dossier : dossiers_) {
        if (v2_) ecrire(dossier + "/cgroup.kill", "1");
        for (int essai = 0; essai < 1000 && rmdir(dossier.c_str()) != 0 && errno == EBUSY;
             ++essai) {
            std::ifstream taches(dossier + "/cgroup.procs");
            for (pid_t pid; taches >> pid;) kill(pid, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    dossiers_.clear();
}

bool rejoindre(const std::vector<int>& procs) {
    for (const int fd : procs)
        if (write(fd, "0", 1) != 1) return false;
    return true;
}

}  // namespace lanceur
