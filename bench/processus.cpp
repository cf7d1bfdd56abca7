// Whole-process timings of the programs on large inputs, each figure a ratio
// against a yardstick measured in the same run, pair by pair (A B A B ...), so
// that the machine's drift cancels out: the limit of moving the same bytes
// (cat of the input, head -c of as many bytes as the output), a bare C
// program for start-up, and a plain C solution of the same exercise.
// Not a test: the figures depend on the machine.
//
// Usage: processus BIN_DIR C_DIR WORK_DIR [RUNS [FILTER]]
// FILTER keeps the workloads whose name holds it.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "lanceur/lanceur.hpp"
#include "programmes_enregistres.hpp"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

// A process to start: its words, and the file it reads on stdin.
struct Commande {
    std::vector<std::string> mots;
    std::string entree;
};

// The command with stdin from its file and stderr to /dev/null.
lanceur::Demande demandeDe(const Commande& c) {
    lanceur::Demande d;
    d.commande = c.mots;
    d.limites.delai = std::chrono::minutes(10);
    d.erreurIgnoree = true;
    d.fdEntree =
        open(c.entree.empty() ? "/dev/null" : c.entree.c_str(), O_RDONLY | O_CLOEXEC);
    return d;
}

// A run that says nothing of the time: a program that did not start, was
// killed, or found its input unusable (status 2 or more).
class RunInvalide : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void verifier(const Commande& c, const lanceur::Resultat& r) {
    const bool bon = r.erreurLancement == 0 && r.erreurSysteme == 0 && r.signal == 0 &&
                     !r.delaiDepasse && (r.statut == 0 || r.statut == 1);
    if (bon) return;
    std::string quoi = c.mots[0];
    if (r.erreurLancement != 0 || r.erreurSysteme != 0) {
        quoi += ": " + std::string(std::strerror(
                           r.erreurLancement != 0 ? r.erreurLancement : r.erreurSysteme));
    } else if (r.signal != 0) {
        quoi += ": killed by signal " + std::to_string(r.signal);
    } else if (r.delaiDepasse) {
        quoi += ": past its time limit";
    } else {
        quoi += ": status " + std::to_string(r.statut);
    }
    throw RunInvalide(quoi);
}

// Runs the command with stdout to fdSortie (or /dev/null), and waits for it.
void lancer(const Commande& c, int fdSortie) {
    lanceur::Demande d = demandeDe(c);
    const int nul = fdSortie >= 0 ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
    d.fdSortie = fdSortie >= 0 ? fdSortie : nul;
    const lanceur::Resultat r = lanceur::executer(d);
    close(d.fdEntree);
    if (nul >= 0) close(nul);
    verifier(c, r);
}

// Seconds taken by the commands one after the other, each started fois times.
double chronometrer(const std::vector<Commande>& commandes, int fois = 1) {
    const auto debut = Horloge::now();
    for (int i = 0; i < fois; ++i) {
        for (const Commande& c : commandes) lancer(c, -1);
    }
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// How many bytes the command writes, and a hash of them, to check that two
// solutions agree.
struct Empreinte {
    std::uint64_t octets = 0;
    std::uint64_t hachage = 1469598103934665603ULL;
    bool operator==(const Empreinte&) const = default;
};

Empreinte empreinte(const Commande& c, bool hacher) {
    Empreinte e;
    lanceur::Demande d = demandeDe(c);
    d.surSortie = [&](const char* octets, std::size_t n) {
        e.octets += n;
        for (std::size_t i = 0; hacher && i < n; ++i) {
            e.hachage =
                (e.hachage ^ static_cast<unsigned char>(octets[i])) * 1099511628211ULL;
        }
    };
    const lanceur::Resultat r = lanceur::executer(d);
    close(d.fdEntree);
    verifier(c, r);
    return e;
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// A against B, pair by pair: the median of A's times, of B's, and of A/B.
struct Comparaison {
    double a;
    double b;
    double rapport;
};

Comparaison comparer(const std::vector<Commande>& a, const std::vector<Commande>& b,
                     int executions, int fois = 1) {
    std::vector<double> ta, tb, rapports;
    chronometrer(a, fois);  // warm-up: the files into the page cache
    chronometrer(b, fois);
    for (int i = 0; i < executions; ++i) {
        ta.push_back(chronometrer(a, fois));
        tb.push_back(chronometrer(b, fois));
        rapports.push_back(ta.back() / tb.back());
    }
    return {mediane(ta), mediane(tb), mediane(rapports)};
}

void ligne(const std::string& charge, const std::string& contre, const Comparaison& c,
           const std::string& but) {
    std::printf("%-44s %-22s %9.3f s %9.3f s %7.2f   %s\n", charge.c_str(),
                contre.c_str(), c.a, c.b, c.rapport, but.c_str());
    std::fflush(stdout);
}

// Writes the file once; later runs reuse it.
std::string fichier(const fs::path& dossier, const std::string& nom,
                    const std::function<void(std::ofstream&)>& ecrire) {
    const fs::path chemin = dossier / nom;
    if (!fs::exists(chemin)) {
        const fs::path provisoire = dossier / (nom + ".partiel");
        {
            std::ofstream f(provisoire, std::ios::binary);
            ecrire(f);
        }
        fs::rename(provisoire, chemin);
    }
    return chemin.string();
}

std::string repete(const std::string& motif, long long fois) {
    std::string s;
    s.reserve(motif.size() * static_cast<std::size_t>(fois));
    for (long long i = 0; i < fois; ++i) s += motif;
    return s;
}

}  // namespace

int mesurer(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: processus BIN_DIR C_DIR WORK_DIR [RUNS]\n";
        return 2;
    }
    const fs::path bin = argv[1];
    const fs::path c = argv[2];
    const fs::path travail = argv[3];
    const int executions = argc > 4 ? std::stoi(argv[4]) : 5;
    const std::string filtre = argc > 5 ? argv[5] : "";
    auto retenue = [&](const std::string& nom) {
        return nom.find(filtre) != std::string::npos;
    };
    fs::create_directories(travail);
    auto programme = [&](const std::string& nom) { return (bin / nom).string(); };
    auto solutionC = [&](const std::string& nom) { return (c / ("c_" + nom)).string(); };

    std::printf("%-44s %-22s %11s %11s %7s   %s\n", "workload", "against", "program",
                "yardstick", "ratio", "goal");

    // Start-up: each recorded program on its first sample, 200 starts in a
    // row, against a bare dynamic C program started as often with the same
    // input.
    for (const ProgrammeEnregistre& p : PROGRAMMES_ENREGISTRES) {
        const std::string nom = p.nom;
        const std::string texte = p.exemple;
        if (!retenue("start-up " + nom)) continue;
        const std::string entree = fichier(travail, "exemple_" + nom + ".txt",
                                           [&](std::ofstream& f) { f << texte; });
        ligne("start-up " + nom + " (200 starts)", "bare C program",
              comparer({{{programme(nom)}, entree}}, {{{solutionC("vide")}, entree}},
                       executions, 200),
              "<= 1.0");
    }

    // Streams: against a plain C solution, and against moving the same bytes.
    struct Charge {
        std::string nom;
        std::string programme;
        std::string entree;
        bool avecC;
        std::string butLimite;
        std::string butC;
        bool verifier;       // the C solution writes the same bytes
        int executions = 0;  // 0: as many as the others
    };
    std::mt19937 hasard(20261222);
    std::vector<Charge> charges;
    charges.push_back(
        {"runexpand, 10^6 \"9a\" pairs", "runexpand",
         fichier(travail, "runexpand_9a.txt",
                 [](std::ofstream& f) { f << repete("9a", 1000000) << '\n'; }),
         true, "<= 1.5", "<= 1.0", true});
    charges.push_back(
        {"runexpand, 10^7 letters", "runexpand",
         fichier(travail, "runexpand_lettres.txt",
                 [](std::ofstream& f) { f << std::string(10000000, 'a') << '\n'; }),
         true, "<= 1.5", "<= 1.0", true});
    charges.push_back({"phonecode, \"a\" then 10^8 vowels", "phonecode",
                       fichier(travail, "phonecode_voyelles.txt",
                               [](std::ofstream& f) {
                                   f << 'a' << std::string(100000000, 'e') << '\n';
                               }),
                       true, "<= 5", "<= 1.0", true});
    charges.push_back({"stepcalc, a 50 MB expression", "stepcalc",
                       fichier(travail, "stepcalc_50mo.txt",
                               [&](std::ofstream& f) {
                                   // Sums and differences of digits, and products by
                                   // 1, so that the total stays in a printable range.
                                   std::string s = "7";
                                   while (s.size() < 50u << 20) {
                                       const std::size_t tirage = hasard() % 3;
                                       s += "+-*"[tirage];
                                       s += tirage == 2
                                                ? '1'
                                                : static_cast<char>('0' + hasard() % 10);
                                   }
                                   f << s << "=\n";
                               }),
                       true, "-", "<= 0.5", true});
    charges.push_back({"treedriver, 5,000 random values", "treedriver",
                       fichier(travail, "treedriver_5000.txt",
                               [&](std::ofstream& f) {
                                   for (int i = 0; i < 5000; ++i) {
                                       int v = static_cast<int>(hasard());
                                       if (v == -1) v = 0;
                                       f << v << '\n';
                                   }
                                   f << "-1\n";
                               }),
                       true, "<= 2", "<= 1.0", true});
    for (int n : {20000, 100000}) {
        charges.push_back(
            {"treedriver, " + std::to_string(n) + " increasing values", "treedriver",
             fichier(travail, "treedriver_croissant_" + std::to_string(n) + ".txt",
                     [n](std::ofstream& f) {
                         for (int i = 1; i <= n; ++i) f << i << '\n';
                         f << "-1\n";
                     }),
             false, "<= 2", "-", false, n > 20000 ? 3 : 0});
    }
    charges.push_back({"digitloop, 1 GB of spaces before 352", "digitloop",
                       fichier(travail, "espaces_1go.txt",
                               [](std::ofstream& f) {
                                   const std::string bloc(1 << 20, ' ');
                                   for (int i = 0; i < 1024; ++i) f << bloc;
                                   f << "352\n";
                               }),
                       false, "-", "-", false});

    for (const Charge& ch : charges) {
        if (!retenue(ch.nom)) continue;
        const Commande projet{{programme(ch.programme)}, ch.entree};
        const int fois = ch.executions > 0 ? ch.executions : executions;
        const Empreinte sortie = empreinte(projet, ch.verifier);
        if (ch.avecC) {
            const Commande c_{{solutionC(ch.programme)}, ch.entree};
            if (ch.verifier && !(empreinte(c_, true) == sortie)) {
                std::printf("%s: the C solution does not write the same bytes\n",
                            ch.nom.c_str());
                return 1;
            }
            ligne(ch.nom, "plain C solution", comparer({projet}, {c_}, fois), ch.butC);
        }
        const std::vector<Commande> limite = {
            {{"/bin/cat"}, ch.entree},
            {{"/usr/bin/head", "-c", std::to_string(sortie.octets), "/dev/zero"}, ""}};
        ligne(ch.nom, "moving the same bytes", comparer({projet}, limite, fois),
              ch.butLimite);
    }

    // The cost of isolation: 1,000 trials of comparer against our own
    // digitloop, in the sandbox against the same without it. Where no
    // sandbox can be made here, both rows are the fallback and the ratio 1.
    if (retenue("comparer isolation")) {
        auto essais = [&](const char* mode) {
            return Commande{{programme("comparer"), "digitloop", mode, "--essais", "1000",
                             "--", programme("digitloop")},
                            ""};
        };
        ligne("comparer isolation, 1,000 trials", "--sans-isolement",
              comparer({essais("--isolement")}, {essais("--sans-isolement")}, executions),
              "<= 2");
    }
    return 0;
}

int main(int argc, char** argv) {
    try {
        return mesurer(argc, argv);
    } catch (const RunInvalide& e) {
        std::cerr << "processus: a run that cannot be timed: " << e.what() << '\n';
        return 1;
    }
}
