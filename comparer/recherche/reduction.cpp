#include "comparer/recherche/reduction.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "common/caracteres.hpp"

namespace comparer {

namespace {

// The end of the run of digits that starts at debut.
std::size_t finDesChiffres(const std::string& entree, std::size_t debut) {
    while (debut < entree.size() && chiffre(entree[debut]) == 1) ++debut;
    return debut;
}

using Horloge = std::chrono::steady_clock;

// One pass of removals, at every chunk size from half the input down to one
// byte; true when something was removed.
bool retirerDesMorceaux(std::string& entree, const Predicat& differe,
                        Horloge::time_point echeance) {
    bool reduite = false;
    for (std::size_t taille = entree.size() / 2 > 0 ? entree.size() / 2 : 1; taille > 0;
         taille /= 2) {
        for (std::size_t debut = 0; debut + taille <= entree.size();) {
            if (Horloge::now() >= echeance) return reduite;
            std::string essai = entree;
            essai.erase(debut, taille);
            if (differe(essai)) {
                entree = std::move(essai);
                reduite = true;
            } else {
                debut += taille;
            }
        }
    }
    return reduite;
}

// Each run of one byte repeated, four long or more, made as short as keeps
// the difference: one byte, or else the shortest found by halving, so that
// a run of thousands of blanks is cut in a few runs, not in thousands;
// true when one was shortened.
bool raccourcirLesSuites(std::string& entree, const Predicat& differe,
                         Horloge::time_point echeance) {
    constexpr std::size_t LONGUE = 4;
    bool reduite = false;
    for (std::size_t debut = 0; debut < entree.size();) {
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
        while (bas < garde && Horloge::now() < echeance) {
            const std::size_t k = bas == 1 ? 1 : bas + (garde - bas) / 2;
            if (std::string essai = avec(k); differe(essai)) {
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
bool retirerDesMots(std::string& entree, const Predicat& differe,
                    Horloge::time_point echeance) {
    bool reduite = false;
    for (std::size_t debut = 0; debut < entree.size() && Horloge::now() < echeance;) {
        const bool blanc = estBlanc(entree[debut]);
        std::size_t fin = debut + 1;
        while (fin < entree.size() && estBlanc(entree[fin]) == blanc) ++fin;
        std::string essai = entree;
        essai.erase(debut, fin - debut);
        if (differe(essai)) {
            entree = std::move(essai);
            reduite = true;
        } else {
            debut = fin;
        }
    }
    return reduite;
}

// Spellings of a number strictly simpler than the digits chiffres: fewer
// digits, or as many and a smaller value; so that simplifying always ends.
std::vector<std::string> plusSimples(const std::string& chiffres) {
    std::vector<std::string> candidats = {"0", "1"};
    if (chiffres.size() > 1) candidats.push_back(chiffres.substr(1));
    if (chiffres.size() <= 18)
        candidats.push_back(std::to_string(std::stoull(chiffres) / 2));
    std::vector<std::string> essais;
    for (const std::string& autre : candidats) {
        const bool plusCourt = autre.size() < chiffres.size();
        if (plusCourt || (autre.size() == chiffres.size() && autre < chiffres)) {
            essais.push_back(autre);
        }
    }
    return essais;
}

// One pass over the numbers of the input; true when one was made simpler.
bool simplifierLesNombres(std::string& entree, const Predicat& differe,
                          Horloge::time_point echeance) {
    bool simplifiee = false;
    for (std::size_t debut = 0; debut < entree.size();) {
        if (chiffre(entree[debut]) == 0) {
            ++debut;
            continue;
        }
        std::size_t fin = finDesChiffres(entree, debut);
        const std::string chiffres = entree.substr(debut, fin - debut);
        for (const std::string& autre : plusSimples(chiffres)) {
            if (Horloge::now() >= echeance) return simplifiee;
            std::string essai = entree;
            essai.replace(debut, fin - debut, autre);
            if (differe(essai)) {
                entree = std::move(essai);
                fin = debut + autre.size();
                simplifiee = true;
                break;
            }
        }
        debut = fin;
    }
    return simplifiee;
}

// A number of the input: an optional sign, then digits.
struct Nombre {
    std::size_t debut;
    std::size_t fin;
    long long valeur;
};

// The numbers of at most 18 digits, whose values fit in a long long.
std::vector<Nombre> nombres(const std::string& entree) {
    std::vector<Nombre> trouves;
    for (std::size_t i = 0; i < entree.size();) {
        if (chiffre(entree[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t debut = i;
        i = finDesChiffres(entree, i);
        if (i - debut > 18) continue;
        const long long magnitude = std::stoll(entree.substr(debut, i - debut));
        const bool negatif = debut > 0 && entree[debut - 1] == '-';
        if (debut > 0 && (entree[debut - 1] == '-' || entree[debut - 1] == '+')) --debut;
        trouves.push_back({debut, i, negatif ? -magnitude : magnitude});
    }
    return trouves;
}

// The input with each number replaced by nouvelle(its value).
template <typename Nouvelle>
std::string remplacer(const std::string& entree, const std::vector<Nombre>& liste,
                      Nouvelle nouvelle) {
    std::string sortie;
    std::size_t apres = 0;
    for (const Nombre& n : liste) {
        sortie.append(entree, apres, n.debut - apres);
        sortie += std::to_string(nouvelle(n.valeur));
        apres = n.fin;
    }
    sortie.append(entree, apres, std::string::npos);
    return sortie;
}

// Smaller is simpler: fewer bytes, or as many and smaller numbers.
std::pair<std::size_t, long double> mesure(const std::string& entree) {
    long double somme = 0;
    for (const Nombre& n : nombres(entree))
        somme += n.valeur < 0 ? -static_cast<long double>(n.valeur) : n.valeur;
    return {entree.size(), somme};
}

bool essayer(std::string& entree, const std::string& essai, const Predicat& differe) {
    if (essai == entree || !(mesure(essai) < mesure(entree)) || !differe(essai))
        return false;
    entree = essai;
    return true;
}

// Several numbers changed together, where one change at a time breaks what
// the fault needs (a magic square stays magic): every number equal to one
// value made the same simpler one, and every number moved by one step.
bool simplifierEnsemble(std::string& entree, const Predicat& differe,
                        Horloge::time_point echeance) {
    bool simplifiee = false;
    const std::vector<Nombre> liste = nombres(entree);
    for (const Nombre& choisi : liste) {
        const long long v = choisi.valeur;
        for (const long long cible : {0LL, 1LL, -1LL, -2LL, 2LL, v / 2}) {
            if (Horloge::now() >= echeance) return simplifiee;
            const std::vector<Nombre> courants = nombres(entree);
            const std::string essai = remplacer(
                entree, courants, [&](long long x) { return x == v ? cible : x; });
            if (essayer(entree, essai, differe)) {
                simplifiee = true;
                break;
            }
        }
    }
    for (const Nombre& choisi : nombres(entree)) {
        for (const long long pas :
             {choisi.valeur, choisi.valeur / 2, choisi.valeur + 2}) {
            if (Horloge::now() >= echeance) return simplifiee;
            const std::vector<Nombre> courants = nombres(entree);
            // Only steps that keep every value in a long long.
            const bool possible =
                std::all_of(courants.begin(), courants.end(), [&](const Nombre& n) {
                    return (pas >= 0 || n.valeur <= LLONG_MAX + pas) &&
                           (pas <= 0 || n.valeur >= LLONG_MIN + pas);
                });
            if (!possible) continue;
            const std::string essai =
                remplacer(entree, courants, [&](long long x) { return x - pas; });
            if (essayer(entree, essai, differe)) {
                simplifiee = true;
                break;
            }
        }
    }
    return simplifiee;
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
bool ranger(std::string& entree, const Predicat& differe, Horloge::time_point echeance) {
    bool rangee = false;
    for (std::size_t i = 0; i < entree.size(); ++i) {
        for (const auto& [longueur, forme] : formesSimples(entree, i)) {
            if (Horloge::now() >= echeance) return rangee;
            std::string essai = entree;
            essai.replace(i, longueur, forme);
            if (differe(essai)) {
                entree = std::move(essai);
                rangee = true;
                break;
            }
        }
    }
    return rangee;
}

// Every byte of a class made the simplest of its class at once, where the
// difference stays: all the bytes that are neither blanks nor digits made
// 'a', then all the letters 'a', then every blank a space (the newlines
// last). A few runs, which spare a long input that
// cannot get shorter (a buffer's size) the byte-by-byte pass.
bool uniformiser(std::string& entree, const Predicat& differe) {
    const auto remplacer = [&](auto quels, char par) {
        std::string essai = entree;
        for (char& c : essai)
            if (quels(c)) c = par;
        if (essai == entree || !differe(essai)) return false;
        entree = std::move(essai);
        return true;
    };
    const bool sauf =
        remplacer([](char c) { return !estBlanc(c) && chiffre(c) == 0; }, 'a');
    const bool lettres =
        remplacer([](char c) { return minuscule(c) == 1 || majuscule(c) == 1; }, 'a');
    // The blanks but the newline made spaces, then the newlines too.
    const bool blancs = remplacer([](char c) { return estBlanc(c) && c != '\n'; }, ' ');
    return remplacer([](char c) { return c == '\n'; }, ' ') || blancs || lettres || sauf;
}

// The tokens that shrinking glued together set apart again by a blank,
// where the difference stays: a number and the sign or the letter right
// after it ("0-2147483648" becomes "0 -2147483648"), unless the gluing is
// what shows the fault. A sign that the fault does not need becomes the
// blank itself ("0-0" becomes "0 0", not "0 -0").
void espacer(std::string& entree, const Predicat& differe, Horloge::time_point echeance) {
    for (std::size_t i = 1; i < entree.size(); ++i) {
        const char c = entree[i];
        const bool signe = c == '-' || c == '+';
        const bool colle = chiffre(entree[i - 1]) == 1 &&
                           (signe || minuscule(c) == 1 || majuscule(c) == 1);
        if (!colle) continue;
        if (Horloge::now() >= echeance) return;
        std::string sansSigne = entree;
        sansSigne[i] = ' ';
        if (signe && differe(sansSigne)) {
            entree = std::move(sansSigne);
            continue;
        }
        std::string essai = entree;
        essai.insert(i, 1, ' ');
        if (differe(essai)) entree = std::move(essai);
    }
}

}  // namespace

std::string reduire(std::string entree, const Predicat& differe,
                    Horloge::time_point echeance) {
    while (Horloge::now() < echeance) {
        // The passes that cost a few runs an input first, the chunks at every
        // size, which cost as many as its bytes, last.
        const bool uniforme = uniformiser(entree, differe);
        const bool mots = retirerDesMots(entree, differe, echeance);
        const bool raccourcie = raccourcirLesSuites(entree, differe, echeance);
        const bool simplifiee = simplifierLesNombres(entree, differe, echeance);
        const bool ensemble = simplifierEnsemble(entree, differe, echeance);
        const bool retiree = retirerDesMorceaux(entree, differe, echeance);
        if (!uniforme && !raccourcie && !mots && !simplifiee && !ensemble && !retiree)
            break;
    }
    while (Horloge::now() < echeance && ranger(entree, differe, echeance)) {
    }
    espacer(entree, differe, echeance);
    return entree;
}

}  // namespace comparer
