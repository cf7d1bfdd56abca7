#include "common/lancement.hpp"
#include "square/squarecheck.hpp"

int main() { return commun::lancer(squarecheck::NOM, squarecheck::run); }
