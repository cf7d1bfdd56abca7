/*
 * Runs the calculator through the shared launcher, whose result is the exit status.
 */
#include "common/lancement.hpp"
#include "stepcalc/stepcalc.hpp"

int main() { return commun::lancer(stepcalc::NOM, stepcalc::run); }
