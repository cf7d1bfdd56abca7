#include "comparer/recherche/reduction.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/caracteres.hpp"
#include "comparer/recherche/nombres.hpp"
#include "comparer/recherche/parcours.hpp"

namespace comparer {

namespace {

// One pass of removals, at every chunk size from half the input down to one
// byte; true when something was removed.
bool retirerDesMorceaux(std::string& entree, const Juge& juge) {
    bool reduite = false;
    for (std::size_t taille = entree.size() / 2 > 0 ? entree.size() / 2 : 1;
         taille > 0 && !juge.epuise(); taille /= 2) {
        const Places morceaux = [taille](const std::string& e,
                                         std::size_t debut) -> std::optional<Place> {
            if (debut + taille > e.size()) return {};
            Place p;
            p.ajouter(std::string(e).erase(debut, taille), debut);
            p.suivante = debut + taille;
            return p;
        };
        if (parcourir(entree, juge, morceaux)) reduite = true;
    }
    return reduite;
}

// Each run of one byte repeated, four long or more, made as short as keeps
// the difference: one byte, or else the shortest found by halving, so that
// a run of thousands of blanks is cut in a few runs, not in thousands;
// true when one was shortened.
bool raccourcirLesSuites(std::string& entree, const Juge& juge) {
    constexpr std::size_t LONGUE = 4;
    bool reduite = false;
    for (std::size_t debut = 0; debut < entree.size() && !juge.epuise();) {
        std::size_t fin = debut + 1;
        while (fin < entree.size() && entree[fin] == entree[debut]) ++fin;
        if (fin - debut < LONGUE) {
            debut = fin;
            continue;
        }
        // The run kept at k bytes; k = garde shows it, as the whole run does.
        const auto avec = [&](std::size_t k) {
            std::string essai = entree;
            essai.erase(debut + k, fin - debut - k);
            return essai;
        };
        std::size_t garde = fin - debut;
        std::size_t bas = 1;  // the shortest not yet ruled out
        while (bas < garde && !juge.epuise()) {
            const std::size_t k = bas == 1 ? 1 : bas + (garde - bas) / 2;
            if (juge.premier({avec(k)})) {
                garde = k;
            } else {
                bas = k + 1;
            }
        }
        if (garde < fin - debut) {
            entree = avec(garde);
            reduite = true;
        }
        debut += garde;
    }
    return reduite;
}

// Each word (a run of bytes that are not blanks) or run of blanks removed
// whole, where the difference stays: as many tries as the input has words,
// which a long input's chunks at every size would spend thousands of;
// true when one was removed.
bool retirerDesMots(std::string& entree, const Juge& juge) {
    return parcourir(entree, juge,
                     [](const std::string& e, std::size_t debut) -> std::optional<Place> {
                         if (debut >= e.size()) return {};
                         const bool blanc = estBlanc(e[debut]);
                         std::size_t fin = debut + 1;
                         while (fin < e.size() && estBlanc(e[fin]) == blanc) ++fin;
                         Place p;
                         p.ajouter(std::string(e).erase(debut, fin - debut), debut);
                         p.suivante = fin;
                         return p;
                     });
}

// The simpler forms of the byte at i, or of the run of blanks there, each
// one final: a digit becomes 0 or 1, a letter a or A, blanks one space.
std::vector<std::pair<std::size_t, std::string>> formesSimples(const std::string& entree,
                                                               std::size_t i) {
    const char c = entree[i];
    std::vector<std::pair<std::size_t, std::string>> formes;  // bytes replaced, new
    if (chiffre(c) == 1) {
        if (c != '0') formes.push_back({1, "0"});
        if (c > '1') formes.push_back({1, "1"});
    } else if (minuscule(c) == 1 || majuscule(c) == 1) {
        if (c != 'a') formes.push_back({1, "a"});
        if (c != 'A' && c != 'a') formes.push_back({1, "A"});
    } else if (estBlanc(c)) {
        std::size_t fin = i;
        while (fin < entree.size() && estBlanc(entree[fin])) ++fin;
        if (fin - i > 1 || c != ' ') formes.push_back({fin - i, " "});
    }
    return formes;
}

// Each byte made as simple as it can while the difference stays.
bool ranger(std::string& entree, const Juge& juge) {
    return parcourir(entree, juge,
                     [](const std::string& e, std::size_t i) -> std::optional<Place> {
                         if (i >= e.size()) return {};
                         Place p;
                         p.suivante = i + 1;
                         for (const auto& [longueur, forme] : formesSimples(e, i))
                             p.ajouter(std::string(e).replace(i, longueur, forme), i + 1);
                         return p;
                     });
}

// Every run of blanks made one blank, a newline if it holds one, else a
// space; true when that keeps the difference.
bool resserrer(std::string& entree, const Juge& juge) {
    std::string essai;
    for (std::size_t i = 0; i < entree.size();) {
        if (!estBlanc(entree[i])) {
            essai += entree[i++];
            continue;
        }
        bool ligne = false;
        for (; i < entree.size() && estBlanc(entree[i]); ++i)
            ligne = ligne || entree[i] == '\n';
        essai += ligne ? '\n' : ' ';
    }
    return essai != entree && garder(entree, std::move(essai), juge);
}

// Every byte of a class made the simplest of its class at once, where the
// difference stays: all the bytes that are neither blanks nor digits made
// 'a', then all the letters 'a', then every blank a space (the newlines
// last), then every run of blanks one blank. A few runs, which spare a long
// input that cannot get shorter (a buffer's size) the byte-by-byte pass,
// and one whose blanks are most of it the passes of one run each.
bool uniformiser(std::string& entree, const Juge& juge) {
    const auto remplacer = [&](auto quels, char par) {
        std::string essai = entree;
        for (char& c : essai)
            if (quels(c)) c = par;
        return essai != entree && garder(entree, std::move(essai), juge);
    };
    const bool sauf =
        remplacer([](char c) { return !estBlanc(c) && chiffre(c) == 0; }, 'a');
    const bool lettres =
        remplacer([](char c) { return minuscule(c) == 1 || majuscule(c) == 1; }, 'a');
    // The blanks but the newline made spaces, then the newlines too.
    const bool blancs = remplacer([](char c) { return estBlanc(c) && c != '\n'; }, ' ');
    const bool lignes = remplacer([](char c) { return c == '\n'; }, ' ');
    return resserrer(entree, juge) || lignes || blancs || lettres || sauf;
}

// The tokens that shrinking glued together set apart again by a blank,
// where the difference stays: a number and the sign or the letter right
// after it ("0-2147483648" becomes "0 -2147483648"), unless the gluing is
// what shows the fault. A sign that the fault does not need becomes the
// blank itself ("0-0" becomes "0 0", not "0 -0").
void espacer(std::string& entree, const Juge& juge) {
    parcourir(
        entree, juge, [](const std::string& e, std::size_t i) -> std::optional<Place> {
            const auto colle = [&](std::size_t j) {
                const char c = e[j];
                return chiffre(e[j - 1]) == 1 &&
                       (c == '-' || c == '+' || minuscule(c) == 1 || majuscule(c) == 1);
            };
            i = std::max<std::size_t>(i, 1);
            while (i < e.size() && !colle(i)) ++i;
            if (i >= e.size()) return {};
            Place p;
            p.suivante = i + 1;
            if (e[i] == '-' || e[i] == '+') {
                std::string sansSigne = e;
                sansSigne[i] = ' ';
                p.ajouter(std::move(sansSigne), i + 1);
            }
            p.ajouter(std::string(e).insert(i, 1, ' '), i + 1);
            return p;
        });
}

}  // namespace

std::string reduire(std::string entree, const Juge& juge) {
    while (!juge.epuise()) {
        // The passes that cost a few runs an input first, the chunks at every
        // size, which cost as many as its bytes, last.
        const bool uniforme = uniformiser(entree, juge);
        const bool mots = retirerDesMots(entree, juge);
        const bool raccourcie = raccourcirLesSuites(entree, juge);
        const bool simplifiee = simplifierLesNombres(entree, juge);
        const bool ensemble = simplifierEnsemble(entree, juge);
        const bool retiree = retirerDesMorceaux(entree, juge);
        if (!uniforme && !raccourcie && !mots && !simplifiee && !ensemble && !retiree)
            break;
    }
    while (!juge.epuise() && ranger(entree, juge)) {
    }
    espacer(entree, juge);
    return entree;
}

std::string reduire(std::string entree, const Predicat& differe,
                    std::chrono::steady_clock::time_point echeance) {
    Juge unParUn;
    unParUn.epuise = [echeance] { return std::chrono::steady_clock::now() >= echeance; };
    unParUn.premier =
        [&](const std::vector<std::string>& essais) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < essais.size() && !unParUn.epuise(); ++k)
            if (differe(essais[k])) return k;
        return {};
    };
    return reduire(std::move(entree), unParUn);
}

}  // namespace comparer
