#pragma once
#include <cstdlib>

// Whether a limit on the address space or the stack can hold for the
// programs under test: not under the sanitizers' shadow memory, nor under
// valgrind.
inline bool limitesPossibles() {
#ifdef SOUS_SANITISEUR
    return false;
#else
    return std::getenv("ENVELOPPE_PROCESSUS") == nullptr;
#endif
}
