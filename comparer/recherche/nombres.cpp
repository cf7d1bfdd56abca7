#include "comparer/recherche/nombres.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "common/caracteres.hpp"
#include "comparer/recherche/parcours.hpp"

namespace comparer {

namespace {

// The end of the run of digits that starts at debut.
std::size_t finDesChiffres(const std::string& entree, std::size_t debut) {
    while (debut < entree.size() && chiffre(entree[debut]) == 1) ++debut;
    return debut;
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

// Where a change of several numbers is worth a run: it makes the input
// simpler.
bool plusSimple(const std::string& essai, const std::string& entree) {
    return essai != entree && mesure(essai) < mesure(entree);
}

// A pass over the numbers of the input as they are at its start, each
// giving the tries changes(input, its value) makes; those that make the
// input simpler are tried.
template <typename Changes>
bool parValeur(std::string& entree, const Juge& juge, Changes changes) {
    const std::vector<Nombre> choisis = nombres(entree);
    return parcourir(entree, juge,
                     [&](const std::string& e, std::size_t k) -> std::optional<Place> {
                         if (k >= choisis.size()) return {};
                         Place p;
                         p.suivante = k + 1;
                         for (std::string& essai : changes(e, choisis[k].valeur))
                             if (plusSimple(essai, e)) p.ajouter(std::move(essai), k + 1);
                         return p;
                     });
}

// Every number equal to the value v of one of them made the same simpler
// one.
bool egalerLesValeurs(std::string& entree, const Juge& juge) {
    return parValeur(entree, juge, [](const std::string& e, long long v) {
        std::vector<std::string> essais;
        for (const long long cible : {0LL, 1LL, -1LL, -2LL, 2LL, v / 2})
            essais.push_back(remplacer(e, nombres(e),
                                       [&](long long x) { return x == v ? cible : x; }));
        return essais;
    });
}

// Every number moved by one step: the value v of one of them, its half, or
// v and two.
bool deplacerLesValeurs(std::string& entree, const Juge& juge) {
    return parValeur(entree, juge, [](const std::string& e, long long v) {
        std::vector<std::string> essais;
        const std::vector<Nombre> courants = nombres(e);
        for (const long long pas : {v, v / 2, v + 2}) {
            // Only steps that keep every value in a long long.
            const bool possible =
                std::all_of(courants.begin(), courants.end(), [&](const Nombre& n) {
                    return (pas >= 0 || n.valeur <= LLONG_MAX + pas) &&
                           (pas <= 0 || n.valeur >= LLONG_MIN + pas);
                });
            if (possible)
                essais.push_back(
                    remplacer(e, courants, [&](long long x) { return x - pas; }));
        }
        return essais;
    });
}

}  // namespace

// One pass over the numbers of the input; true when one was made simpler.
bool simplifierLesNombres(std::string& entree, const Juge& juge) {
    return parcourir(
        entree, juge,
        [](const std::string& e, std::size_t debut) -> std::optional<Place> {
            while (debut < e.size() && chiffre(e[debut]) == 0) ++debut;
            if (debut >= e.size()) return {};
            Place p;
            p.suivante = finDesChiffres(e, debut);
            const std::size_t longueur = p.suivante - debut;
            for (const std::string& autre : plusSimples(e.substr(debut, longueur)))
                p.ajouter(std::string(e).replace(debut, longueur, autre),
                          debut + autre.size());
            return p;
        });
}

// Several numbers changed together, where one change at a time breaks what
// the fault needs (a magic square stays magic).
bool simplifierEnsemble(std::string& entree, const Juge& juge) {
    const bool egales = egalerLesValeurs(entree, juge);
    return deplacerLesValeurs(entree, juge) || egales;
}

}  // namespace comparer
