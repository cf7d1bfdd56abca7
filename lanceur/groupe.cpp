/*
 * Holds the processes of a run in control groups of their own, which bound their memory and their
 * number and let them be killed together. Making a Groupe creates one new folder per hierarchy
 * (two under v1, one under v2), locks it, writes the limits and opens its cgroup.procs; a process
 * then enters through rejoindre, and the destructor kills what is left and removes the folders.
 * The locks stay held as long as the folders exist, and retirerLesAbandonnes relies on them and on
 * the shape of the names to remove only leftovers.
 */
#include "lanceur/groupe.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "lanceur/verrou.hpp"

namespace lanceur {

namespace {

// The caller's cgroup in the hierarchy of a v1 controller ("memory") or of
// v2 (""), from /proc/self/cgroup.
std::string monGroupe(const std::string& controleur) {
    std::ifstream f("/proc/self/cgroup");
    std::string ligne;
    while (std::getline(f, ligne)) {
        // A line reads "id:controllers:path": "4:memory:/a" has its colons at 1 and 8, which gives
        // "memory" and "/a". The v2 line is "0::/a", with an empty list.
        const auto a = ligne.find(':');
        const auto b = ligne.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        const std::string noms = ligne.substr(a + 1, b - a - 1);
        std::istringstream liste(noms);
        // One v1 hierarchy may carry several controllers ("cpu,cpuacct"), so names are compared
        // one by one.
        for (std::string nom; std::getline(liste, nom, ',');)
            if (nom == controleur) return ligne.substr(b + 1);
        if (controleur.empty() && noms.empty() && ligne.rfind("0:", 0) == 0)
            return ligne.substr(b + 1);
    }
    return {};
}

bool ecrire(const std::string& chemin, const std::string& texte) {
    // Without O_CREAT, a control file that the kernel does not offer is a failure, which faire
    // counts on for the swap bounds.
    const int fd = open(chemin.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok =
        write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    return close(fd) == 0 && ok;
}

// The first line only, and an empty string when the file cannot be read.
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

// Where this process's groups are made: below its own cgroup in the
// hierarchies of v1's memory and pids controllers, or in v2's where both
// are delegated to it; none where neither is to be had.
struct Hierarchies {
    std::vector<std::string> parents;  // memory then pids (v1), or the one (v2)
    bool v2 = false;
};

Hierarchies lesHierarchies() {
    const std::string racine = "/sys/fs/cgroup";
    Hierarchies h;
    const std::string unifie = racine + monGroupe("");
    // v1 is looked for first: on a machine that mounts both versions, the memory and pids
    // controllers sit in the v1 hierarchies.
    if (existe(racine + "/memory/cgroup.procs") &&
        existe(racine + "/pids/cgroup.procs")) {
        h.parents = {racine + "/memory" + monGroupe("memory"),
                     racine + "/pids" + monGroupe("pids")};
    } else if (existe(racine + "/cgroup.controllers")) {
        // A child group gets memory.max and pids.max only if its parent hands these controllers
        // down, so both must be listed here.
        const std::string delegues = lire(unifie + "/cgroup.subtree_control");
        h.v2 = delegues.find("memory") != std::string::npos &&
               delegues.find("pids") != std::string::npos;
        if (h.v2) h.parents = {unifie};
    }
    return h;
}

// The groups made by this process, for a name that no other of its groups has.
std::atomic<unsigned> groupesFaits{0};

constexpr std::size_t CHIFFRES_DU_HASARD = 16;

std::string nomNouveau(const std::string& prefixe) {
    std::uint64_t hasard = 0;
    if (getrandom(&hasard, sizeof hasard, 0) != static_cast<ssize_t>(sizeof hasard))
        hasard = static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    // Always 16 digits, padded with zeros, and the final NUL: 255 gives "00000000000000ff".
    // nomFait checks this length.
    char suffixe[CHIFFRES_DU_HASARD + 1];
    std::snprintf(suffixe, sizeof suffixe, "%016llx",
                  static_cast<unsigned long long>(hasard));
    return prefixe + "-" + std::to_string(getpid()) + "-" +
           std::to_string(++groupesFaits) + "-" + suffixe;
}

// Whether nom is one that nomNouveau makes with this prefix.
bool nomFait(const std::string& nom, const std::string& prefixe) {
    if (nom.size() <= prefixe.size() + 1 ||
        nom.compare(0, prefixe.size(), prefixe) != 0 || nom[prefixe.size()] != '-')
        return false;
    // With the prefix "run", "run-12-1-00000000000000ff" leaves three words: pid, counter and
    // random part. The prefix is cut off whole, so it may hold dashes itself.
    std::istringstream parties(nom.substr(prefixe.size() + 1));
    std::vector<std::string> mots;
    for (std::string mot; std::getline(parties, mot, '-');) mots.push_back(mot);
    const auto chiffres = [](const std::string& mot, const char* permis) {
        return !mot.empty() && mot.find_first_not_of(permis) == std::string::npos;
    };
    return mots.size() == 3 && chiffres(mots[0], "0123456789") &&
           chiffres(mots[1], "0123456789") && mots[2].size() == CHIFFRES_DU_HASARD &&
           chiffres(mots[2], "0123456789abcdef");
}

// Every task left in the group is killed, until none is left, then the
// group is removed.
void tuerEtRetirerLeDossier(const std::string& dossier, bool v2) {
    // The result is ignored: where cgroup.kill does not exist, the loop below kills the tasks one
    // by one.
    if (v2) ecrire(dossier + "/cgroup.kill", "1");
    // rmdir answers EBUSY while a task remains, and a killed task takes a moment to go. The list
    // is read again each time, since a task may have forked meanwhile. Any other error ends the
    // loop, as do 1000 tries, at least a second in all.
    for (int essai = 0; essai < 1000 && rmdir(dossier.c_str()) != 0 && errno == EBUSY;
         ++essai) {
        std::ifstream taches(dossier + "/cgroup.procs");
        for (pid_t pid; taches >> pid;) kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

Groupe::Groupe(const std::string& prefixe, std::uint64_t memoire, std::uint64_t taches) {
    for (int essai = 0; essai < 16 && !faire(nomNouveau(prefixe), memoire, taches);
         ++essai) {
    }
}

// False when the name was taken, or taken for a leftover by another
// process before this one held it: another name is tried.
bool Groupe::faire(const std::string& nom, std::uint64_t memoire, std::uint64_t taches) {
    const Hierarchies h = lesHierarchies();
    // No hierarchy is no reason to try another name: the group stays empty and bounds nothing.
    if (h.parents.empty()) return true;
    v2_ = h.v2;
    std::vector<std::pair<std::string, std::string>> reglages;  // file, value
    std::vector<std::string> voulus;
    for (const std::string& parent : h.parents) voulus.push_back(parent + "/" + nom);
    // Memory comes first and pids last in parents; under v2 both are the same folder.
    memoire_ = voulus[0];
    const std::string& desTaches = voulus.back();
    // v1's memsw bounds memory and swap together, so the same value leaves no room for swap, while
    // v2 counts swap apart, hence 0. Under v1 the memory limit must be written first: the kernel
    // refuses a memsw limit below it.
    if (memoire > 0)
        reglages =
            v2_ ? std::vector<
                      std::pair<std::string, std::string>>{{memoire_ + "/memory.max",
                                                            std::to_string(memoire)},
                                                           {memoire_ + "/memory.swap.max",
                                                            "0"}}
                : std::vector<std::pair<std::string, std::string>>{
                      {memoire_ + "/memory.limit_in_bytes", std::to_string(memoire)},
                      {memoire_ + "/memory.memsw.limit_in_bytes",
                       std::to_string(memoire)}};
    if (taches > 0)
        reglages.emplace_back(desTaches + "/pids.max", std::to_string(taches));
    // Only the folders made here are the group's, to remove.
    bool pris = false;
    for (const std::string& dossier : voulus) {
        // Only a name already taken calls for another try; a refusal such as EACCES would meet
        // every name.
        if (mkdir(dossier.c_str(), 0755) != 0) {
            pris = pris || errno == EEXIST;
            continue;
        }
        dossiers_.push_back(dossier);
        const int verrou = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (verrou >= 0 && tenir(verrou, dossier)) {
            verrous_.push_back(verrou);
        } else {
            if (verrou >= 0) close(verrou);
            dossiers_.pop_back();  // another process removes it
            pris = true;
        }
    }
    bool ok = dossiers_.size() == voulus.size();
    // The swap bound may not exist (no swap accounting): only the others count.
    for (std::size_t i = 0; ok && i < reglages.size(); ++i)
        ok = ecrire(reglages[i].first, reglages[i].second) ||
             reglages[i].first.find("swap") != std::string::npos ||
             reglages[i].first.find("memsw") != std::string::npos;
    for (const std::string& dossier : dossiers_) {
        if (!ok) break;
        // Opened ahead, so that joining takes a single write on a descriptor, with no path to
        // build between fork and exec.
        const int fd = open((dossier + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
        ok = fd >= 0;
        if (ok) procs_.push_back(fd);
    }
    // Undoes a half-made group, so the next try starts from empty lists. A failure with no name
    // taken also returns true, which ends the constructor's tries with no group.
    if (!ok) tuerEtRetirer();
    return ok || !pris;
}

Groupe::~Groupe() { tuerEtRetirer(); }

// Ends the joining only: the folders, their limits and their locks remain until tuerEtRetirer.
void Groupe::fermerProcs() {
    for (const int fd : procs_) close(fd);
    procs_.clear();
    joint_ = true;
}

// To be read before tuerEtRetirer, which removes the file; 0 when there is no group or no such
// file.
std::uint64_t Groupe::pic() const {
    if (memoire_.empty()) return 0;
    const std::string texte =
        lire(memoire_ + (v2_ ? "/memory.peak" : "/memory.max_usage_in_bytes"));
    return std::strtoull(texte.c_str(), nullptr, 10);
}

void Groupe::tuerEtRetirer() {
    for (const int fd : procs_) close(fd);
    procs_.clear();
    joint_ = false;
    for (const std::string& dossier : dossiers_) tuerEtRetirerLeDossier(dossier, v2_);
    dossiers_.clear();
    // Released after the folders are gone, so that no other process takes them for leftovers while
    // they are being emptied. With the lists cleared, a second call does nothing.
    for (const int fd : verrous_) close(fd);
    verrous_.clear();
}

void Groupe::retirerLesAbandonnes(const std::string& prefixe) {
    const Hierarchies h = lesHierarchies();
    for (const std::string& parent : h.parents) {
        DIR* d = opendir(parent.c_str());
        if (d == nullptr) continue;
        // Names are gathered first, so that no folder is removed while its parent is being read.
        std::vector<std::string> noms;
        while (const dirent* e = readdir(d))
            if (nomFait(e->d_name, prefixe)) noms.emplace_back(e->d_name);
        closedir(d);
        for (const std::string& nom : noms) {
            const std::string dossier = parent + "/" + nom;
            const int reste = prendreUnReste(dossier);
            if (reste < 0) continue;
            tuerEtRetirerLeDossier(dossier, h.v2);
            close(reste);
        }
    }
}

// Called by the process that joins: "0" stands for the writer itself. Under v1 it must enter both
// groups, and a failure at the second leaves it in the first.
bool rejoindre(const std::vector<int>& procs) {
    for (const int fd : procs)
        if (write(fd, "0", 1) != 1) return false;
    return true;
}

}  // namespace lanceur
