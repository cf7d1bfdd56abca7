#include "tree/treedriver.hpp"

#include <istream>
#include <ostream>

#include "common/lecture.hpp"
#include "tree/abr.hpp"

namespace treedriver {

namespace {

constexpr int FIN_DES_VALEURS = -1;
constexpr int VALEUR_CHERCHEE = 3;

}  // namespace

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    Abr arbre = nullptr;
    int valeur = 0;
    Lecture lecture = lireEntier(&valeur, in);
    while (lecture == Lecture::reussie && valeur != FIN_DES_VALEURS) {
        arbre = ajout_abr_rec(valeur, arbre);
        imprime_abrV2(arbre, out);
        lecture = lireEntier(&valeur, in);
    }
    if (lecture != Lecture::reussie) {
        clear_abr(arbre);
        signalerEntreeInutilisable(err, "treedriver", probleme(lecture),
                                   "des entiers terminés par -1 attendus");
        return 2;
    }

    if (recherche_abr_rec(VALEUR_CHERCHEE, arbre)) {
        out << "La valeur est bien présente\n";
    } else {
        out << "Val introuvée\n";
    }
    out << "la hauteur de l'ABR est " << hauteur_abr(arbre) << '\n';
    imprimeDot(arbre, out);
    clear_abr(arbre);
    return 0;
}

}  // namespace treedriver
