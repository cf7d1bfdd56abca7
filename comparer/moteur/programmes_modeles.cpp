/*
 * Locates the installed model programs, then compares their bytes, tries them under memory limits
 * or lists their paths. modeleDeMemesOctets() and memoireDuModele() take the folder from
 * cheminExecutant(), so COMPARER_EXECUTANT moves their search too; modelesVisibles() goes by
 * comparer's real executable whatever that variable says. memoireDuModele() checks a program run
 * by the launcher against what jouer() gives for the same input. Nothing is kept between calls.
 */
#include "comparer/moteur/programmes_modeles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "comparer/moteur/modeles.hpp"
#include "comparer/recherche/difference.hpp"
#include "lanceur/lanceur.hpp"

namespace comparer {

std::string cheminExecutant() {
    if (const char* chemin = std::getenv("COMPARER_EXECUTANT")) return chemin;
    char soi[PATH_MAX];
    // readlink() writes no terminating zero, so the string below is built from n. From
    // /usr/bin/comparer the result is /usr/bin/executant.
    const ssize_t n = readlink("/proc/self/exe", soi, sizeof soi - 1);
    if (n <= 0) return "executant";
    std::string dossier(soi, static_cast<std::size_t>(n));
    return dossier.substr(0, dossier.rfind('/') + 1) + "executant";
}

std::optional<std::string> modeleDeMemesOctets(const std::string& octets) {
    const std::string executant = cheminExecutant();
    // A runner path without a slash makes rfind() give npos, and npos + 1 wraps to 0: the folder
    // is then empty and the names are looked up in the current directory.
    const std::string dossier = executant.substr(0, executant.rfind('/') + 1);
    for (const Modele& m : modeles()) {
        const std::string programme = dossier + std::string(m.nom);
        struct stat s {};
        // Read only when the size is the same.
        if (stat(programme.c_str(), &s) != 0 || !S_ISREG(s.st_mode) ||
            static_cast<std::size_t>(s.st_size) != octets.size())
            continue;
        std::ifstream f(programme, std::ios::binary);
        const std::string siens{std::istreambuf_iterator<char>(f),
                                std::istreambuf_iterator<char>()};
        // Reading through the buffer iterators leaves the stream good at the end of the file,
        // while a failed open sets failbit. Without this test an unreadable empty file would equal
        // empty octets.
        if (f.good() || f.eof())
            if (siens == octets) return std::string(m.nom);
    }
    return {};
}

namespace {

// Whether the program answers as the model does under that much memory.
bool tourneSous(const std::string& programme, const std::string& entree,
                const Attendu& attendu, std::uint64_t mio) {
    lanceur::Demande d;
    d.commande = {programme};
    d.entree = entree;
    d.limites.memoire = mio << 20;
    d.limites.delai = std::chrono::seconds(5);
    d.erreurIgnoree = true;
    const lanceur::Resultat r = lanceur::executer(d);
    // Both the way the run ended and its output must match: too little memory may show in either.
    return finitCommeLeModele(attendu, r) && r.sortie == attendu.sortie;
}

}  // namespace

std::optional<std::uint64_t> memoireDuModele(const Modele& modele,
                                             std::uint64_t memoireMio) {
    const std::string executant = cheminExecutant();
    const std::string programme =
        executant.substr(0, executant.rfind('/') + 1) + std::string(modele.nom);
    const std::vector<std::string> cas = casFixes(modele);
    struct stat s {};
    // Without a limit, a worked example or an installed program there is nothing to measure.
    if (memoireMio == 0 || cas.empty() || stat(programme.c_str(), &s) != 0) return {};
    const Attendu attendu = jouer(modele, cas.front());
    if (tourneSous(programme, cas.front(), attendu, memoireMio)) return {};
    // The least that works, between the limit given and 4 GiB.
    std::uint64_t bas = memoireMio;
    std::uint64_t haut = 4096;
    // The search needs an upper end that works; when 4096 MiB is not enough either, no figure is
    // given.
    if (!tourneSous(programme, cas.front(), attendu, haut)) return {};
    // The program fails at bas and works at haut throughout, so haut is the answer once they are
    // adjacent. From 256 and 4096 the first try is 2176; if it works, the next is 1216.
    while (haut - bas > 1) {
        const std::uint64_t milieu = bas + (haut - bas) / 2;
        (tourneSous(programme, cas.front(), attendu, milieu) ? haut : bas) = milieu;
    }
    return haut;
}

std::vector<std::string> modelesVisibles() {
    std::vector<std::string> visibles;
    char soi[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", soi, sizeof soi - 1);
    if (n <= 0) return visibles;
    const std::string chemin(soi, static_cast<std::size_t>(n));
    if (chemin.rfind("/usr/", 0) != 0) return visibles;
    const std::string dossier = chemin.substr(0, chemin.rfind('/') + 1);
    for (const Modele& m : modeles()) {
        const std::string programme = dossier + std::string(m.nom);
        struct stat s {};
        // lstat() does not follow links, so a symbolic link bearing a model's name is listed as
        // well, even when its target is gone.
        if (lstat(programme.c_str(), &s) == 0) visibles.push_back(programme);
    }
    return visibles;
}

}  // namespace comparer
