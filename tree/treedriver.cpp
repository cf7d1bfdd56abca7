/*
 * Builds a search tree from the integers read and prints it after each insertion. The search for
 * 3, the height and the DOT form come only once -1 has been read. A failed read returns early with
 * a message on err, and the trees already printed stay on out.
 */
#include "tree/treedriver.hpp"

#include <istream>
#include <ostream>
#include <string_view>

#include "common/echec.hpp"
#include "common/lecture.hpp"
#include "tree/abr.hpp"

namespace treedriver {

namespace {

// The loop tests for this before inserting, so -1 itself can never be stored in the tree.
constexpr int FIN_DES_VALEURS = -1;
constexpr int VALEUR_CHERCHEE = 3;

// The tree is released however the run ends: at -1, on unusable input, or
// when a read, a write or an allocation fails.
struct ArbreDetenu {
    Abr arbre = nullptr;
    ArbreDetenu() = default;
    // A copy would hold the same handle, and the two destructors would release the same nodes
    // twice.
    ArbreDetenu(const ArbreDetenu&) = delete;
    ArbreDetenu& operator=(const ArbreDetenu&) = delete;
    ~ArbreDetenu() { clear_abr(arbre); }
};

}  // namespace

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    constexpr std::string_view attendu = "des entiers terminés par -1 attendus";
    if (commun::entreeVide(in)) {
        return commun::refuserEntree(err, NOM, commun::Probleme::entreeVide, attendu);
    }
    ArbreDetenu detenu;
    // A reference, so that each handle returned by an insertion is stored where the destructor
    // finds it. If the insertion throws, the previous handle is still there to release.
    Abr& arbre = detenu.arbre;
    int valeur = 0;
    commun::Lecture lecture = commun::lireEntier(&valeur, in);
    while (lecture == commun::Lecture::reussie && valeur != FIN_DES_VALEURS) {
        arbre = ajout_abr_rec(valeur, arbre);
        imprime_abrV2(arbre, out);
        lecture = commun::lireEntier(&valeur, in);
    }
    // The loop also stops on a failed read: "5 3" prints two trees, then returns here without the
    // final report.
    if (lecture != commun::Lecture::reussie) {
        return commun::refuserEntree(err, NOM, commun::probleme(lecture), attendu);
    }

    if (recherche_abr_rec(VALEUR_CHERCHEE, arbre)) {
        out << "La valeur est bien présente\n";
    } else {
        out << "Val introuvée\n";
    }
    out << "la hauteur de l'ABR est " << hauteur_abr(arbre) << '\n';
    imprimeDot(arbre, out);
    return 0;
}

}  // namespace treedriver
