/*
 * Hands the process's arguments to run through the shared launcher.
 */
#include "common/lancement.hpp"
#include "comparer/comparer.hpp"
#include "comparer/statuts.hpp"

int main(int argc, char** argv) {
    return commun::lancer(comparer::NOM, comparer::run, argc, argv);
}
