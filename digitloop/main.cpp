/*
 * Hands digitloop's name and dialogue to the shared launcher, whose result becomes the exit
 * status.
 */
#include "common/lancement.hpp"
#include "digitloop/digitloop.hpp"

int main() { return commun::lancer(digitloop::NOM, digitloop::run); }
