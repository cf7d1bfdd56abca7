// Any exercise's model, after copying its input into a buffer of 256 bytes
// of its stack with no bound, as a reader that trusts its input does. Past
// the buffer the copy runs over what lies above it (main's frame, the
// environment, which nothing reads again) and crashes only where the stack
// ends: where the kernel put its top. With randomized addresses, the length
// that crashes changes from one run to the next. The model's path is the
// first argument.
#include <cstddef>
#include <string>

#include "autour_du_modele.hpp"

int main(int, char** argv) {
    // Off the stack, which the copy overruns.
    static std::string modele;
    static std::string entree;
    static std::size_t i;
    static volatile char* p;
    modele = argv[1];
    entree = toutLire();
    // The model is started with no environment: the one on the stack is
    // overrun.
    static char* aucune[] = {nullptr};
    environ = aucune;
    char tampon[256];
    p = tampon;
    for (i = 0; i < entree.size(); ++i) p[i] = entree[i];
    devenirLeModele(modele.c_str(), entree);
}
