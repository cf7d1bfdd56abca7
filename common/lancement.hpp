#pragma once
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialogue.hpp"
#include "common/echec.hpp"
#include "common/flux_systeme.hpp"

// The one path by which every program runs: its dialogue, then the check of
// everything the system could have failed under it.

namespace commun {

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

// The blocks of the three standard streams, in static storage: a program
// needs neither a large stack nor an allocation before its first byte.
struct BlocsStandard {
    char entree[TAILLE_TAMPON];
    char sortie[TAILLE_TAMPON];
    char erreur[4096];
};

inline BlocsStandard& blocsStandard() {
    static BlocsStandard blocs;
    return blocs;
}

// Memory held back for the time of a run and given back at the first
// allocation that fails, so that the std::bad_alloc that reports it can
// itself be made: with no memory left for it, throwing it would end the
// program in std::terminate. Threads that run out at once (comparer's
// workers) take it in turn: one of them frees it, never two.
class ReserveMemoire {
  public:
    ReserveMemoire() {
        bloc().store(std::malloc(TAILLE));
        if (faite()) std::set_new_handler(rendre);
    }
    ~ReserveMemoire() {
        std::set_new_handler(nullptr);
        std::free(bloc().exchange(nullptr));
    }
    ReserveMemoire(const ReserveMemoire&) = delete;
    ReserveMemoire& operator=(const ReserveMemoire&) = delete;

    // false when even the reserve could not be had.
    bool faite() const { return bloc().load() != nullptr; }

  private:
    static constexpr std::size_t TAILLE = std::size_t{1} << 14;

    static std::atomic<void*>& bloc() {
        static std::atomic<void*> reserve{nullptr};
        return reserve;
    }

    static void rendre() {
        std::free(bloc().exchange(nullptr));
        throw std::bad_alloc();
    }
};

// std::cerr on a buffer that sends each line whole, for the time of a run;
// it is no longer flushed after every insertion, which would cut the line.
class ErreurParLignes {
  public:
    explicit ErreurParLignes(std::span<char> bloc)
        : tampon_(STDERR_FILENO, bloc),
          avant_(std::cerr.rdbuf(&tampon_)),
          format_(std::cerr.flags()) {
        std::cerr.unsetf(std::ios::unitbuf);
    }
    ~ErreurParLignes() {
        std::cerr.flush();
        std::cerr.flags(format_);
        std::cerr.rdbuf(avant_);
    }
    ErreurParLignes(const ErreurParLignes&) = delete;
    ErreurParLignes& operator=(const ErreurParLignes&) = delete;

  private:
    TamponErreur tampon_;
    std::streambuf* avant_;
    std::ios::fmtflags format_;
};

// The status once stdout is closed, from close's result and errno: 3 after
// one line on err when the close failed and nothing failed before. A stdout
// closed from the start (EBADF), on which nothing was written, is no
// failure; nor is EINTR, after which Linux has closed the descriptor.
inline int statutApresFermeture(int resultat, int erreur, int statut, std::ostream& err,
                                std::string_view programme) {
    if (resultat == 0 || erreur == EBADF || erreur == EINTR ||
        statut == STATUT_ECHEC_SYSTEME) {
        return statut;
    }
    signaler(err, programme, Probleme::erreurEcriture, std::strerror(erreur));
    return STATUT_ECHEC_SYSTEME;
}

// Runs travail on the standard streams, gives back to a seekable stdin what
// was read ahead and not used, then closes stdout and checks that too, since
// some errors are only told at close.
template <typename Travail>
int lancerSurLesFluxStandard(std::string_view programme, Travail&& travail) {
    BlocsStandard& blocs = blocsStandard();
    const ErreurParLignes erreur(blocs.erreur);
    const ReserveMemoire reserve;
    if (!reserve.faite()) {
        signaler(std::cerr, programme, Probleme::memoireEpuisee, "");
        return STATUT_ECHEC_SYSTEME;
    }
    TamponSortie tamponSortie(STDOUT_FILENO, blocs.sortie);
    std::ostream sortie(&tamponSortie);
    TamponEntree tamponEntree(STDIN_FILENO, blocs.entree, &sortie);
    std::istream entree(&tamponEntree);
    // A line on stderr comes after what the program wrote before it.
    std::cerr.tie(&sortie);

    int statut = executer(programme, travail, entree, sortie, std::cerr);
    tamponEntree.rendreLeReste();
    std::cerr.tie(nullptr);
    const int fermeture = ::close(STDOUT_FILENO);
    return statutApresFermeture(fermeture, errno, statut, std::cerr, programme);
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
    // The arguments are copied inside the run, where exhausted memory is
    // reported like any other.
    return detail::lancerSurLesFluxStandard(
        programme, [&](std::istream&, std::ostream& out, std::ostream& err) {
            const std::vector<std::string> arguments(argv + 1, argv + argc);
            return run(arguments, out, err);
        });
}

}  // namespace commun
