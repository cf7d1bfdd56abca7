#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/echec.hpp"
#include "common/flux_systeme.hpp"

// The one path by which every program runs: its dialogue, then the check of
// everything the system could have failed under it.

namespace commun {

using Dialogue = int (*)(std::istream&, std::ostream&, std::ostream&);

namespace detail {

// Reports a failure of the system after keeping what was already written.
inline int echouer(std::ostream& out, std::ostream& err, std::string_view programme,
                   Probleme probleme, std::string_view raison) {
    try {
        out.flush();
    } catch (...) {
        // The output failed as well; the first failure is the one reported.
    }
    err.tie(nullptr);
    signaler(err, programme, probleme, raison);
    return STATUT_ECHEC_SYSTEME;
}

}  // namespace detail

// Runs travail(in, out, err), a program's dialogue, and returns its status,
// or 3 after one line on err when reading failed, writing failed or memory
// ran out. The output stream is made to throw at its first failed write, so
// the work stops there.
template <typename Travail>
int executer(std::string_view programme, Travail&& travail, std::istream& in,
             std::ostream& out, std::ostream& err) {
    try {
        out.exceptions(std::ios::badbit);
        const int statut = travail(in, out, err);
        out.flush();
        return statut;
    } catch (const ErreurLecture& e) {
        return detail::echouer(out, err, programme, Probleme::erreurLecture, e.what());
    } catch (const ErreurEcriture& e) {
        return detail::echouer(out, err, programme, Probleme::erreurEcriture, e.what());
    } catch (const std::ios_base::failure&) {
        // A stream buffer that failed without giving a reason.
        return detail::echouer(out, err, programme, Probleme::erreurEcriture, "");
    } catch (const std::bad_alloc&) {
        return detail::echouer(out, err, programme, Probleme::memoireEpuisee, "");
    }
}

namespace detail {

// Runs travail on the standard streams, then closes stdout and checks that
// too, since some errors are only told at close.
template <typename Travail>
int lancerSurLesFluxStandard(std::string_view programme, Travail&& travail) {
    TamponSortie tamponSortie(STDOUT_FILENO);
    std::ostream sortie(&tamponSortie);
    TamponEntree tamponEntree(STDIN_FILENO, &sortie);
    std::istream entree(&tamponEntree);
    // A line on stderr comes after what the program wrote before it.
    std::cerr.tie(&sortie);

    const int statut = executer(programme, travail, entree, sortie, std::cerr);
    std::cerr.tie(nullptr);
    // A stdout closed from the start, on which nothing was written, is no
    // failure.
    if (::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR &&
        statut != STATUT_ECHEC_SYSTEME) {
        signaler(std::cerr, programme, Probleme::erreurEcriture, std::strerror(errno));
        return STATUT_ECHEC_SYSTEME;
    }
    return statut;
}

}  // namespace detail

// What main does: runs the program's dialogue on the standard streams.
inline int lancer(std::string_view programme, Dialogue run) {
    return detail::lancerSurLesFluxStandard(programme, run);
}

// A tool's dialogue: its command-line arguments (the program's name left
// out), the output and the error stream.
using Outil = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// What a tool's main does: the same, with its arguments.
inline int lancer(std::string_view programme, Outil run, int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return detail::lancerSurLesFluxStandard(
        programme, [&](std::istream&, std::ostream& out, std::ostream& err) {
            return run(arguments, out, err);
        });
}

}  // namespace commun
