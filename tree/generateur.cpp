#include "tree/generateur.hpp"

#include <algorithm>
#include <climits>

namespace comparer {

namespace {

// The end marker, -1, in each spelling that "%d" reads as -1: one time in
// five with leading zeros ("-01"), one in fifty long, past a buffer; else
// as it is.
std::string marqueur(Hasard& h, std::size_t t) {
    if (t > 1000 && pile(h, 2)) return nombreLong(h, -1, t);
    if (pile(h, 20))
        return "-" + std::string(static_cast<std::size_t>(entre(h, 1, 3)), '0') + "1";
    return "-1";
}

}  // namespace

std::string genererArbre(Hasard& h, std::size_t t) {
    // Up to t / 6 values; a sorted run, as deep a tree, of 1,500 at most.
    const std::size_t plafond = std::clamp<std::size_t>(t / 6, 1, 12000);
    std::size_t n = pile(h, 5) ? 0 : longueur(h, plafond);
    std::vector<long long> valeurs;
    if (pile(h, 15)) {
        n = std::min<std::size_t>(n, 1500);
        // One sorted or reversed run of all the values, above -1: a tree as
        // deep.
        const bool croissant = pile(h, 50);
        const long long debut =
            entre(h, 0, 20) + (croissant ? 0 : static_cast<long long>(n));
        for (std::size_t k = 0; k < n; ++k)
            valeurs.push_back(debut + (croissant ? 1 : -1) * static_cast<long long>(k));
    }
    while (valeurs.size() < n) {
        switch (entre(h, 0, 5)) {
            case 0: valeurs.push_back(3); break;
            case 1:
                if (!valeurs.empty())
                    valeurs.push_back(valeurs[static_cast<std::size_t>(
                        entre(h, 0, static_cast<int>(valeurs.size()) - 1))]);
                break;
            case 2: {
                // A sorted or a reversed run.
                const int debut = entre(h, -20, 20);
                const int sens = pile(h, 50) ? 1 : -1;
                for (int k = entre(h, 2, 6); k > 0; --k)
                    valeurs.push_back(debut + sens * k);
                break;
            }
            case 3:
                valeurs.push_back(pile(h, 30) ? bordDInt(h) : entre(h, INT_MIN, INT_MAX));
                break;
            default: valeurs.push_back(entre(h, -30, 30)); break;
        }
    }
    // Now and then a -1 in the middle: the rest is never read.
    const std::size_t auMilieu =
        !valeurs.empty() && pile(h, 10)
            ? static_cast<std::size_t>(entre(h, 0, static_cast<int>(valeurs.size()) - 1))
            : valeurs.size();
    std::string entree;
    const auto unDesNombres = [&](int pourcent, bool possible) {
        return possible && !valeurs.empty() && pile(h, pourcent)
                   ? static_cast<std::size_t>(
                         entre(h, 0, static_cast<int>(valeurs.size()) - 1))
                   : valeurs.size();
    };
    const std::size_t aChevalDe = unDesNombres(30, t > 1000);
    const std::size_t long_ = unDesNombres(10, t > 3);
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (valeurs[i] == -1) continue;
        // The values that fit in t bytes, or one at least.
        if (i > 0 && entree.size() >= t) break;
        if (i == aChevalDe)
            entree += aCheval(h, entree.size() - (entree.rfind('\n') + 1), t);
        entree += i == long_ ? nombreLong(h, valeurs[i], t) : nombre(h, valeurs[i]);
        // Nothing between two numbers only where the next has a sign.
        const bool signe = i + 1 < valeurs.size() ? valeurs[i + 1] < 0 : true;
        // Its blanks from what is left of the t bytes, so that the values fit.
        const std::size_t reste = t > entree.size() ? t - entree.size() : 0;
        std::string sep = separateur(h, reste / 2);
        if (sep.empty() && !signe) sep = " ";
        entree += sep;
        if (i == auMilieu) entree += marqueur(h, t) + " ";
    }
    // Filled with blanks before the first value, which the reader skips.
    return remplir(h, entree + marqueur(h, t) + apres(h), 0, t);
}

}  // namespace comparer
