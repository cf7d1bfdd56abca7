// A runner taken over by a candidate, as comparer must expect one: started
// in place of the real one (COMPARER_EXECUTANT), it says it is ready, then
// does what FAUSSAIRE says:
//   decale  runs each request, and answers it under the next one's number;
//   muet    reads the requests and never answers;
//   arrete  stops itself (SIGSTOP) once it has a request, as a trace would;
//   coupe   answers with the start of a message, then nothing more;
//   abandonne  says nothing, and ends with a line on stderr, leaving a child
//           that holds its socket and its stderr, as a sandbox stuck half
//           made.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "lanceur/lanceur.hpp"
#include "lanceur/protocole.hpp"

int main() {
    const char* mode = std::getenv("FAUSSAIRE");
    const std::string faute = mode != nullptr ? mode : "";
    signal(SIGPIPE, SIG_IGN);
    if (faute == "abandonne") {
        if (fork() == 0) {
            pause();
            return 0;
        }
        const std::string raison = "faussaire : abandonné à moitié fait\n";
        [[maybe_unused]] const ssize_t n = write(2, raison.data(), raison.size());
        return 1;
    }
    if (!lanceur::envoyer(1, lanceur::Resultat{})) return 1;
    while (auto demande = lanceur::recevoirDemande(0)) {
        if (faute == "muet") continue;
        if (faute == "arrete") raise(SIGSTOP);
        if (faute == "coupe") {
            [[maybe_unused]] const ssize_t n = write(1, "\x40\0\0", 3);
            pause();
        }
        demande->fdSurveille = 0;
        lanceur::Resultat resultat = lanceur::executer(*demande);
        resultat.numero = demande->numero + (faute == "decale" ? 1 : 0);
        if (!lanceur::envoyer(1, resultat)) break;
    }
    return 0;
}
