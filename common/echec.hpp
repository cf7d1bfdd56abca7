#pragma once
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// Everything a program says when it cannot do its work: the shared exit
// statuses, the French text of every kind of failure, and the one line that
// reports it on stderr.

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

// Writes "programme: problème : détail" and a newline on err, or
// "programme: problème" when there is no detail. The detail is what the
// program expected (status 2) or the system's own reason (status 3).
inline void signaler(std::ostream& err, std::string_view programme, Probleme probleme,
                     std::string_view detail) {
    err << programme << ": " << texte(probleme);
    if (!detail.empty()) err << " : " << detail;
    err << '\n';
}

// Whether the text is one report as signaler writes it: a single line that
// starts with the program's name and a colon. What the tests, the harnesses
// and comparer's own checks expect on stderr.
inline bool estUnRapport(std::string_view texte, std::string_view programme) {
    return texte.size() > programme.size() + 1 &&
           texte.substr(0, programme.size()) == programme &&
           texte[programme.size()] == ':' && texte.find('\n') == texte.size() - 1;
}

// Reports unusable input, with what the program expected, and gives its
// status.
inline int refuserEntree(std::ostream& err, std::string_view programme, Probleme probleme,
                         std::string_view attendu) {
    signaler(err, programme, probleme, attendu);
    return STATUT_ENTREE_INUTILISABLE;
}

// Thrown by a stream buffer whose source or destination failed, with the
// system's reason (strerror text), which may be empty.
class ErreurLecture : public std::runtime_error {
  public:
    explicit ErreurLecture(const std::string& raison) : std::runtime_error(raison) {}
};

class ErreurEcriture : public std::runtime_error {
  public:
    explicit ErreurEcriture(const std::string& raison) : std::runtime_error(raison) {}
};

}  // namespace commun
