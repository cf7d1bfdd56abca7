// What a run costs comparer against the floor of merely starting the
// candidate: comparer grading a copy of digitloop's model on N trials,
// against a bare driver that forks, execs and waits for the same program
// over pipes, on as many digitloop inputs drawn as comparer draws them,
// as many runs at once. Processor time of the whole tree (the driver or
// comparer, its runners, the candidates), per run; rounds paired (A B A B
// ...) so that the machine's drift cancels out; the medians and their
// ratio. Not a test: the figures depend on the machine.
//
// Usage: plancher COMPARER PROGRAMME WORK_DIR [TRIALS [ROUNDS [JOBS]]]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/tirage.hpp"
#include "digitloop/generateur.hpp"

namespace {

double secondes(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double processeur(const rusage& u) { return secondes(u.ru_utime) + secondes(u.ru_stime); }

// One run of the bare driver: the input on a pipe, the output read to its
// end, the process waited for.
void unePasse(const std::string& programme, const std::string& entree) {
    int dedans[2];
    int dehors[2];
    if (pipe2(dedans, O_CLOEXEC) != 0 || pipe2(dehors, O_CLOEXEC) != 0) std::exit(3);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(dedans[0], 0);
        dup2(dehors[1], 1);
        const int nul = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nul, 2);
        execl(programme.c_str(), programme.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(dedans[0]);
    close(dehors[1]);
    for (std::size_t fait = 0; fait < entree.size();) {
        const ssize_t n = write(dedans[1], entree.data() + fait, entree.size() - fait);
        if (n <= 0) break;
        fait += static_cast<std::size_t>(n);
    }
    close(dedans[1]);
    char tampon[65536];
    while (read(dehors[0], tampon, sizeof tampon) > 0) {
    }
    close(dehors[0]);
    int etat = 0;
    waitpid(pid, &etat, 0);
}

// Runs in a control group of cpuacct (v1) of their own where one can be
// made, so that every process of the tree is counted, those that a runner
// leaves to a sandbox's init too; else by rusage, which counts only the
// descendants that their parents waited for.
class Compte {
  public:
    Compte() {
        chemin_ = "/sys/fs/cgroup/cpuacct/plancher-" + std::to_string(getpid());
        if (mkdir(chemin_.c_str(), 0755) != 0) chemin_.clear();
    }
    ~Compte() {
        if (!chemin_.empty()) rmdir(chemin_.c_str());
    }
    bool parGroupe() const { return !chemin_.empty(); }
    // In the child, before exec.
    void entrer() const {
        if (chemin_.empty()) return;
        const std::string pid = std::to_string(getpid());
        const int fd = open((chemin_ + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || write(fd, pid.data(), pid.size()) < 0) _exit(3);
        close(fd);
    }
    // The processor time of the child, waited for, in seconds.
    double attendre(pid_t pid, int& etat) const {
        rusage u{};
        wait4(pid, &etat, 0, &u);
        if (chemin_.empty()) return processeur(u);
        std::ifstream f(chemin_ + "/cpuacct.usage");
        double ns = 0;
        f >> ns;
        // The group's count goes on from run to run: the difference.
        const double s = ns / 1e9 - deja_;
        deja_ = ns / 1e9;
        return s;
    }

  private:
    std::string chemin_;
    mutable double deja_ = 0;
};

// The bare driver's processor time: as many processes as runs at once, each
// drawing the inputs as comparer does and running its share of them.
double nu(const Compte& compte, const std::string& programme, std::uint64_t essais,
          unsigned travaux) {
    const pid_t pid = fork();
    if (pid == 0) {
        compte.entrer();
        std::vector<pid_t> pilotes;
        for (unsigned k = 0; k < travaux; ++k) {
            const pid_t p = fork();
            if (p == 0) {
                comparer::Hasard h(20261222);
                for (std::uint64_t n = 1; n <= essais; ++n) {
                    const std::string e =
                        comparer::genererNombre(h, comparer::tailleDeLEssai(n, essais));
                    if (n % travaux == k) unePasse(programme, e);
                }
                _exit(0);
            }
            pilotes.push_back(p);
        }
        for (const pid_t p : pilotes) waitpid(p, nullptr, 0);
        _exit(0);
    }
    int etat = 0;
    return compte.attendre(pid, etat);
}

double avecComparer(const Compte& compte, const std::string& comparer,
                    const std::string& candidat, std::uint64_t essais, unsigned travaux) {
    const pid_t pid = fork();
    if (pid == 0) {
        compte.entrer();
        const std::string n = std::to_string(essais);
        const std::string t = std::to_string(travaux);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(3);
        execl(comparer.c_str(), comparer.c_str(), "digitloop", "--essais", n.c_str(),
              "--travaux", t.c_str(), "--", candidat.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int etat = 0;
    const double s = compte.attendre(pid, etat);
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) {
        std::fprintf(stderr, "plancher : comparer n'a pas fini à 0 (état %d)\n", etat);
        std::exit(3);
    }
    return s;
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2]
                             : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage : plancher COMPARER PROGRAMME DOSSIER [ESSAIS [TOURS [TRAVAUX]]]\n");
        return 2;
    }
    const std::string comparer = argv[1];
    const std::string programme = argv[2];
    const std::filesystem::path dossier = argv[3];
    const std::uint64_t essais = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20000;
    const int tours = argc > 5 ? std::atoi(argv[5]) : 5;
    const unsigned travaux = argc > 6
                                 ? static_cast<unsigned>(std::atoi(argv[6]))
                                 : std::max(1U, std::thread::hardware_concurrency() - 1);
    // The candidate: the model's program and one byte more, which is not
    // the model's own (comparer would grade that as such).
    std::filesystem::create_directories(dossier);
    const std::string candidat = (dossier / "digitloop").string();
    std::filesystem::copy_file(programme, candidat,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(candidat, std::ios::app) << '\n';
    std::filesystem::permissions(candidat, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
    const Compte compte;
    std::vector<double> a;
    std::vector<double> b;
    for (int t = 0; t < tours; ++t) {
        a.push_back(nu(compte, candidat, essais, travaux) / static_cast<double>(essais));
        b.push_back(avecComparer(compte, comparer, candidat, essais, travaux) /
                    static_cast<double>(essais));
    }
    std::printf(
        "plancher : %llu essais de digitloop, %u à la fois, %d tours, compté par %s\n",
        static_cast<unsigned long long>(essais), travaux, tours,
        compte.parGroupe() ? "cpuacct" : "rusage");
    std::printf("  pilote nu : %.0f µs de processeur par exécution (médiane)\n",
                mediane(a) * 1e6);
    std::printf("  comparer  : %.0f µs de processeur par exécution (médiane)\n",
                mediane(b) * 1e6);
    std::printf("  rapport   : %.2f\n", mediane(b) / mediane(a));
    return 0;
}
