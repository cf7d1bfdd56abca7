/*
 * Hands runexpand's name and run to lancer, whose result becomes the exit status.
 */
#include "common/lancement.hpp"
#include "runexpand/runexpand.hpp"

int main() { return commun::lancer(runexpand::NOM, runexpand::run); }
