#pragma once
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/probleme.hpp"

// Everything a program says when it cannot do its work: the one line that
// reports it on stderr, with the statuses and texts of common/probleme.hpp,
// and the exceptions by which the stream buffers report a failed read or
// write.

namespace commun {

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

// Reports the system's failure of the run, with its reason, and gives its
// status.
inline int echecDuSysteme(std::ostream& err, std::string_view programme,
                          std::string_view raison) {
    signaler(err, programme, Probleme::echecSysteme, raison);
    return STATUT_ECHEC_SYSTEME;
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
