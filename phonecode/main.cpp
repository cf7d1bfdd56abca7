/*
 * Hands phonecode's name and run to lancer, whose result becomes the exit status.
 */
#include "common/lancement.hpp"
#include "phonecode/phonecode.hpp"

int main() { return commun::lancer(phonecode::NOM, phonecode::run); }
