#pragma once
#include <string_view>

// The shared exit statuses and the French text of every kind of failure:
// what a header needs to name them, without the streams that report them
// (common/echec.hpp).

namespace commun {

// 0 and 1 are each program's own statuses (its verdict, or the status it
// always returns). These two mean the same for every program.
constexpr int STATUT_ENTREE_INUTILISABLE = 2;
constexpr int STATUT_ECHEC_SYSTEME = 3;

// Status 2: the input ends, or holds what cannot be read there, before the
// program has all it needs. The end of the input is "entrée vide" when
// nothing but the white space that the program skips came before it, and
// "entrée incomplète" when something did.
// Status 3: the system failed the run.
enum class Probleme {
    entreeVide,
    entreeIncomplete,
    entreeInvalide,
    horsLimites,
    erreurLecture,
    erreurEcriture,
    memoireEpuisee,
    echecSysteme,
};

constexpr std::string_view texte(Probleme probleme) {
    switch (probleme) {
        case Probleme::entreeVide: return "entrée vide";
        case Probleme::entreeIncomplete: return "entrée incomplète";
        case Probleme::entreeInvalide: return "entrée invalide";
        case Probleme::horsLimites: return "nombre hors des limites d'un int";
        case Probleme::erreurLecture: return "erreur de lecture";
        case Probleme::erreurEcriture: return "erreur d'écriture";
        case Probleme::memoireEpuisee: return "mémoire épuisée";
        case Probleme::echecSysteme: return "échec du système";
    }
    return "échec";
}

}  // namespace commun
