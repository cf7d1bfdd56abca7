#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a run is asked to do, under which limits and as whom, and what it
// gave: the requests and results that the runner library, the runner and
// comparer pass each other.

namespace lanceur {

// What a run may use; 0 leaves that resource as it is inherited. A limit
// above what the caller may grant is lowered to its hard limit.
struct Limites {
    std::chrono::milliseconds delai{5000};  // wall clock
    std::size_t plafondSortie = 0;          // bytes of stdout and stderr together
    // Of what is read within the cap, what is kept, 0 for all: the first
    // gardeSortie bytes of stdout; the first gardeErreur bytes of stderr and
    // its last gardeErreur. The rest is counted in the Resultat, so that
    // whoever holds many results holds little of a flood.
    std::size_t gardeSortie = 0;
    std::size_t gardeErreur = 0;
    std::uint64_t memoire = 0;          // address space, bytes
    std::uint64_t pile = 0;             // stack, bytes
    std::uint64_t tempsCpu = 0;         // CPU time, seconds (SIGXCPU, then SIGKILL)
    std::uint64_t tailleFichier = 0;    // any file written, bytes (SIGXFSZ)
    std::uint64_t fichiersOuverts = 0;  // open descriptors
    std::uint64_t processus = 0;        // processes of the user (RLIMIT_NPROC)
    bool sansCore = false;              // no core dump
};

// Who the process runs as: set only by a caller that is root.
struct Identite {
    uid_t uid = 0;
    gid_t gid = 0;
    bool choisie = false;
};

// A file of the copy of a solution's folder that a run is made in: its path
// in that folder (relative, no ".." and no empty part), whether it may be
// run, its bytes (shared by every run of the same copy).
struct FichierCopie {
    std::string chemin;
    bool executable = false;
    std::shared_ptr<const std::string> contenu;
};
using Copie = std::vector<FichierCopie>;

struct Demande {
    std::uint64_t numero = 0;           // echoed by the runner's result
    std::vector<std::string> commande;  // found in PATH as execvp does
    std::string dossier;                // its working directory; empty: the caller's
    std::string entree;                 // written on stdin, which is then closed
    int fdEntree = -1;                  // instead: this descriptor is stdin
    int fdSortie = -1;                  // instead of collecting: stdout goes here
    // stdout handed over piece by piece instead of kept, when set.
    std::function<void(const char*, std::size_t)> surSortie;
    int fdErreur = -1;              // instead of collecting: stderr goes here
    bool erreurIgnoree = false;     // stderr to /dev/null
    bool erreurEnMessages = false;  // stderr a SOCK_SEQPACKET socket: one message a write
    // A descriptor to watch: when it becomes readable or hangs up, the run
    // is stopped at once (the caller of a runner has gone).
    int fdSurveille = -1;
    Limites limites;
    Identite identite;
    // A stranger's program: it gets no descriptor beyond 0-2 but those of
    // its passages, a session keyring of its own, no new privileges, and the
    // system call filter of filtre.hpp.
    bool confine = false;
    // Besides the caller and its parent: the processes that a confined run
    // may neither signal nor trace (comparer's threads, its other runners,
    // its parent), where they share its PID namespace.
    std::vector<pid_t> proteges;
    // Its whole environment, "NAME=VALUE" each; unset: the caller's.
    std::optional<std::vector<std::string>> environnement;
    // Files lent by the caller, one per word of commande or none: where
    // descripteurs[i] >= 0, word i names a file that the process may not
    // see by its path (outside its sandbox), and it is given that open file
    // instead, as /proc/self/fd/N. The descriptors stay the caller's.
    std::vector<int> descripteurs;
    // A file that the run writes (a compiler's output), read back once the
    // process has ended, at most PLAFOND_RAPPORTE bytes; empty: none.
    std::string aRapporter;
    std::vector<int> groupes;  // cgroup.procs of the groups to join before exec
    // Through a runner: the run is made in a new folder of its own that holds
    // these files, owned by its identity, and removed after it (dossier is
    // then that folder). memeCopie: the files of the runner's request before,
    // which are not sent again.
    std::shared_ptr<const Copie> copie;
    bool memeCopie = false;
};

constexpr std::size_t PLAFOND_RAPPORTE = std::size_t{256} << 20;

struct Resultat {
    std::uint64_t numero = 0;  // the request's, through a runner
    std::string sortie;
    std::string erreur;
    // What the limits' garde left out: stdout's bytes after those kept, the
    // newlines among them, and whether they end without one; stderr's bytes
    // between its first ones and its last ones, which erreur holds end to end.
    std::uint64_t sortieLaissee = 0;
    std::uint64_t lignesLaissees = 0;
    bool laisseeSansRetour = false;
    std::uint64_t erreurLaissee = 0;
    std::vector<std::string> messagesErreur;  // with erreurEnMessages
    int statut = -1;                          // exit status, -1 when it did not exit
    int signal = 0;                           // the signal that ended it, 0 if none
    // Stopped at the time limit: the wall clock's, or the CPU time's
    // (SIGXCPU, or SIGKILL at its hard limit with that much CPU used).
    bool delaiDepasse = false;
    bool tropDeSortie = false;  // killed past the output cap
    bool interrompu = false;    // stopped because fdSurveille woke
    int erreurLancement = 0;    // errno of exec when it could not start
    int erreurSysteme = 0;      // errno when the run could not be set up (pipe, fork)
    long memoireMaxKo = 0;      // peak resident memory
    long tempsCpuMs = 0;        // CPU time of the process and the children it waited for
    std::optional<std::string> rapporte;  // the file aRapporter, when it was there
    std::string atelier;                  // the folder of the copy, when there was one
};

}  // namespace lanceur
