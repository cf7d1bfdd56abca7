/*
 * Runs treedriver on the raw input, then reads the same integers again into a set and checks the
 * driver's status and its answer about the value 3 against them.
 */
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>

#include "common/lecture.hpp"
#include "propriete.hpp"
#include "tree/treedriver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string entree(reinterpret_cast<const char*>(data), size);
    const Resultat r = jouer(treedriver::run, entree);
    exigerStatutEtErreur(r, treedriver::NOM, {0, INUTILISABLE});

    // The values up to -1, as a set: the driver's answers must agree with it.
    std::istringstream in(entree);
    std::set<int> valeurs;
    int v = 0;
    commun::Lecture lecture = commun::lireEntier(&v, in);
    // Stops at -1 without storing it, or at the first failed read; lecture then tells which of the
    // two happened.
    while (lecture == commun::Lecture::reussie && v != -1) {
        valeurs.insert(v);
        lecture = commun::lireEntier(&v, in);
    }
    // "5 3 -1" must give status 0 and report 3 as present, while "5 3" runs out before -1 and must
    // be unusable.
    exiger((r.statut == 0) == (lecture == commun::Lecture::reussie),
           "status 0 exactly with -1");
    if (r.statut == INUTILISABLE) return 0;

    const bool present = valeurs.count(3) == 1;
    exiger(r.sortie.find(present ? "La valeur est bien présente\n" : "Val introuvée\n") !=
               std::string::npos,
           "3 is found exactly when it was read");
    exiger(finitPar(r.sortie, "}\n"), "the DOT form ends the output");
    return 0;
}
