#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "lanceur/lanceur.hpp"

// What a program run as a process wrote and how it ended.
struct Execution {
    std::string sortie;
    std::string erreur;
    int statut = -1;        // exit status, -1 when it did not exit normally
    int signal = 0;         // the signal that ended it, 0 if none
    bool expire = false;    // killed after the time limit
    long memoireMaxKo = 0;  // peak resident memory of the process
    // With Conditions::erreurEnMessages: each write the process made on
    // stderr, one message each.
    std::vector<std::string> messagesErreur;
    // With an input file: what its next reader gets, from the offset where
    // the process left it to the end.
    std::string resteDuFichier;
};

// Where a process's standard streams come from and go to, and its limits.
struct Conditions {
    std::vector<std::string> arguments;
    std::string entree;             // fed on stdin through a pipe, then closed
    std::string fichierEntree;      // when set, stdin is this path instead
    int descripteurEntree = -1;     // when set, stdin is this open file, left open
    std::string fichierSortie;      // when set, stdout is this path (say /dev/full)
    long long limiteMemoireKo = 0;  // address-space limit of the child, 0 for none
    long long limitePileKo = 0;     // stack limit of the child, 0 for the usual one
    // stderr is a SOCK_SEQPACKET socket, where each write is one message, so
    // that a line written in pieces shows as several.
    bool erreurEnMessages = false;
    std::chrono::milliseconds limite = std::chrono::seconds(5);
};

// How long ctest lets a test run: the longest that a test's child may.
constexpr std::chrono::seconds DUREE_DES_TESTS{DUREE_DES_TESTS_S};

// The script, run by sh in a mount namespace of its own (where it may mount
// a tmpfs over a folder of the machine's, root only), with the words after
// it as $0, $1...
lanceur::Resultat dansUnMontagePrive(const std::string& script,
                                     const std::vector<std::string>& mots);

// What a process killed by SIGKILL started lives on for a while after it (a
// compiler finishing its program, a sandbox coming down). While one of
// these exists, this test process is the reaper of such orphans, so that
// tuer can wait for the last of them before the test looks at what is left.
class Descendance {
  public:
    Descendance();
    ~Descendance();
    Descendance(const Descendance&) = delete;
    Descendance& operator=(const Descendance&) = delete;
    // Kills pid with SIGKILL and reaps it and every orphan it leaves; false
    // if some still run after the bound.
    static bool tuer(pid_t pid, std::chrono::seconds borne = std::chrono::seconds(20));
};

// The path of a program of this build, in its bin/ folder.
std::string programme(const std::string& nom);

// Runs the executable under the given conditions, with the wrapper of
// ENVELOPPE_PROCESSUS as below; kills it after the time limit.
Execution executer(const std::string& chemin, const Conditions& conditions);

// Runs the executable with the given arguments, feeding it entree on stdin,
// then closing stdin; kills it after limite. When the environment variable
// ENVELOPPE_PROCESSUS is set (for example to "valgrind -q"), its words are
// put before the command and the limit is raised.
Execution executer(const std::string& chemin, const std::string& entree,
                   const std::vector<std::string>& arguments = {},
                   std::chrono::milliseconds limite = std::chrono::seconds(5));

// The same with stdin read from a file.
Execution executerDepuisFichier(
    const std::string& chemin, const std::string& fichier,
    std::chrono::milliseconds limite = std::chrono::seconds(30));
