#pragma once
#include <string>
#include <vector>

// A process that changes identity may lose the way to what its command
// names: a candidate run under an unprivileged uid cannot pass a folder
// closed to others (/root, a folder made by mktemp -d) that its caller
// passes. The caller opens each path that the command names before the
// fork; in the child, once the identity has changed, a word that the new
// uid cannot reach is replaced by a path through the open descriptor
// (/proc/self/fd/N/NAME, or /proc/self/fd/N), which the kernel lets a
// process follow whatever the folders above. No permission of any file is
// changed, and a word that the uid reaches stays as it is.

namespace lanceur {

class Passages {
  public:
    // Opens every word of commande that names an existing file or folder,
    // from dossier (empty: the current folder) as a relative path is.
    Passages(const std::vector<std::string>& commande, const std::string& dossier);
    // Passages lent by the caller, one per word or -1: each is taken
    // whether the word is reached or not (it names a file outside a
    // sandbox), always as /proc/self/fd/N. They stay the caller's to close.
    explicit Passages(const std::vector<int>& pretes);
    ~Passages();
    Passages(const Passages&) = delete;
    Passages& operator=(const Passages&) = delete;

    // In the child, after the identity change: points each word of argv
    // that the process cannot reach to its passage, and keeps that
    // descriptor open across exec. Returns the path to exec (argv[0]'s
    // passage, or argv[0]); argv[0] itself is left as the command gave it.
    // Only calls that are safe after fork.
    const char* emprunter(char** argv) const;

  private:
    struct Passage {
        std::size_t mot = 0;
        int dossier = -1;        // the folder that holds the word's file
        std::string parDossier;  // /proc/self/fd/N/NAME, through that folder
        int fichier = -1;        // the file or folder itself
        std::string parFichier;  // /proc/self/fd/N
        bool prete = false;      // lent by the caller: always taken, never closed
    };
    std::vector<Passage> passages_;
};

}  // namespace lanceur
