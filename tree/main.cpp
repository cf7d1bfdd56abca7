/*
 * The exit status is whatever the shared launcher returns for run.
 */
#include "common/lancement.hpp"
#include "tree/treedriver.hpp"

int main() { return commun::lancer(treedriver::NOM, treedriver::run); }
