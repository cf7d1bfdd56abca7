#include "common/lancement.hpp"
#include "square/normcheck.hpp"

int main() { return commun::lancer(normcheck::NOM, normcheck::run); }
