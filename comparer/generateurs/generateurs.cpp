#include "comparer/generateurs/generateurs.hpp"

#include <algorithm>
#include <array>
#include <climits>

#include "common/caracteres.hpp"

namespace comparer {

namespace {

int entre(Hasard& h, int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(h);
}

bool pile(Hasard& h, int pourcent) { return entre(h, 1, 100) <= pourcent; }

template <typename T, std::size_t N>
const T& parmi(Hasard& h, const std::array<T, N>& choix) {
    return choix[static_cast<std::size_t>(entre(h, 0, static_cast<int>(N) - 1))];
}

std::string blanc(Hasard& h) {
    static const std::array<std::string, 9> blancs = {" ",    " ",    "\n", "\t", "  ",
                                                      " \n ", "\r\n", "\v", "\f"};
    return parmi(h, blancs);
}

char lettre(Hasard& h) {
    const char c = static_cast<char>('a' + entre(h, 0, 25));
    return pile(h, 30) ? static_cast<char>(c - 'a' + 'A') : c;
}

// An integer as a person might type it: now and then a '+' or leading zeros.
std::string ecrire(Hasard& h, long long valeur) {
    std::string chiffres = std::to_string(valeur < 0 ? -valeur : valeur);
    if (pile(h, 8))
        chiffres = std::string(static_cast<std::size_t>(entre(h, 1, 3)), '0') + chiffres;
    if (valeur < 0) return "-" + chiffres;
    return pile(h, 5) ? "+" + chiffres : chiffres;
}

// The eight squares of 1 to 9 that are magic, by rotation and reflection.
std::array<int, 9> loShu(Hasard& h) {
    std::array<int, 9> c = {2, 7, 6, 9, 5, 1, 4, 3, 8};
    for (int k = entre(h, 0, 3); k > 0; --k) {
        c = {c[6], c[3], c[0], c[7], c[4], c[1], c[8], c[5], c[2]};
    }
    if (pile(h, 50)) c = {c[2], c[1], c[0], c[5], c[4], c[3], c[8], c[7], c[6]};
    return c;
}

// Every magic square of order 3, centred on centre.
std::array<long long, 9> magique(long long centre, long long a, long long b) {
    return {centre + a,     centre - a - b, centre + b,     centre - a + b, centre,
            centre + a - b, centre - b,     centre + a + b, centre - a};
}

// Any byte value at all.
char octet(Hasard& h) { return static_cast<char>(entre(h, 0, 255)); }

// A byte that is not white space, as a word may hold.
char octetDeMot(Hasard& h) {
    char c = octet(h);
    while (estBlanc(c)) c = octet(h);
    return c;
}

// A length from 1 to t, small ones more often: uniform on a scale drawn
// first, so that every size up to t appears.
std::size_t longueur(Hasard& h, std::size_t t) {
    const int echelle = entre(h, 0, 3);
    const std::size_t plafond = echelle == 0   ? std::min<std::size_t>(t, 8)
                                : echelle == 1 ? std::min<std::size_t>(t, 100)
                                               : t;
    return static_cast<std::size_t>(
        entre(h, 1, static_cast<int>(std::max<std::size_t>(plafond, 1))));
}

}  // namespace

std::string genererCarre(Hasard& h, std::size_t t) {
    std::array<long long, 9> v{};
    const std::array<int, 9> normal = loShu(h);
    for (std::size_t i = 0; i < 9; ++i) v[i] = normal[i];
    switch (entre(h, 0, 6)) {
        case 0: break;
        case 1: v = magique(entre(h, -20, 20), entre(h, -9, 9), entre(h, -9, 9)); break;
        case 2: {
            // One cell off: a sum, or a diagonal, no longer agrees.
            if (pile(h, 50))
                v = magique(entre(h, -5, 15), entre(h, -5, 5), entre(h, -5, 5));
            v[static_cast<std::size_t>(entre(h, 0, 8))] +=
                pile(h, 50) ? 1 : -entre(h, 1, 3);
            break;
        }
        case 3:
            v[static_cast<std::size_t>(entre(h, 0, 8))] =
                parmi(h, std::array<int, 4>{0, 10, -1, 11});
            break;
        case 4:
            for (long long& x : v) x = entre(h, 1, 9);
            break;
        case 5: {
            // Sums near the ends of int, and beyond them.
            const long long bord =
                pile(h, 50) ? INT_MAX - entre(h, 0, 20) : INT_MIN + entre(h, 0, 20);
            const long long a = entre(h, 0, 5);
            const long long b = entre(h, 0, 5);
            const long long centre = bord > 0 ? bord - a - b : bord + a + b;
            v = magique(centre, a, b);
            if (pile(h, 30))
                v[static_cast<std::size_t>(entre(h, 0, 8))] += bord > 0 ? -1 : 1;
            break;
        }
        default:
            for (long long& x : v) x = entre(h, -100, 100);
            break;
    }
    std::string entree = pile(h, 10) ? blanc(h) : "";
    // Long runs of blanks at larger sizes, up to t bytes in all.
    const std::size_t blancs = t > 20 && pile(h, 20) ? longueur(h, t) / 9 : 0;
    for (std::size_t i = 0; i < 9; ++i) {
        entree += ecrire(h, v[i]);
        entree += i % 3 == 2 && pile(h, 70) ? "\n" : blanc(h);
        entree += std::string(blancs, pile(h, 50) ? ' ' : '\n');
    }
    if (pile(h, 10)) entree += "reste 1 2";
    return entree;
}

std::string genererMot(Hasard& h, std::size_t t) {
    static const std::array<char, 9> autres = {'-', '!',    '.',    '#', '_',
                                               '3', '\xc3', '\xa9', '\0'};
    const std::size_t cible = longueur(h, t);
    std::string mot;
    if (pile(h, 10)) {
        // One pair repeated up to the whole size: a long run, or a long word.
        const std::string paire = {static_cast<char>('0' + entre(h, 0, 9)), lettre(h)};
        const std::string motif = pile(h, 50) ? paire : std::string(1, lettre(h));
        while (mot.size() + motif.size() <= cible) mot += motif;
    }
    while (mot.size() < cible) {
        switch (entre(h, 0, 6)) {
            case 0:
            case 1: mot += lettre(h); break;
            case 2:
                mot += static_cast<char>('0' + entre(h, 0, 9));
                mot += pile(h, 70) ? lettre(h) : parmi(h, autres);
                break;
            case 3:
                mot += pile(h, 50) ? "0" : "9";
                mot += lettre(h);
                break;
            case 4: mot += parmi(h, autres); break;
            case 5: mot += octetDeMot(h); break;
            default: mot += static_cast<char>('0' + entre(h, 0, 9)); break;
        }
    }
    if (pile(h, 20)) mot += static_cast<char>('0' + entre(h, 0, 9));  // a digit last
    if (pile(h, 3))
        mot[static_cast<std::size_t>(entre(h, 0, static_cast<int>(mot.size()) - 1))] =
            octet(h);  // any byte, white space included, somewhere
    const std::string avant = pile(h, 20) ? blanc(h) : "";
    const std::string apres = pile(h, 50) ? "\n" : pile(h, 30) ? " suite 9z" : "";
    return avant + mot + apres;
}

// A chain of products by 9 that passes the largest float, from a total of
// either sign: inf or -inf, then, now and then, a product by 0 (nan, which
// x86-64 makes negative), or a step on the infinity.
std::string versLInfini(Hasard& h) {
    std::string chaine = pile(h, 50) ? "9" : "0-9";
    for (int k = entre(h, 40, 48); k > 0; --k) chaine += "*9";
    if (pile(h, 50)) chaine += "*0";
    if (pile(h, 30))
        chaine += parmi(h, std::array<std::string, 4>{"+1", "-9", "*9", "*0"});
    return chaine;
}

std::string genererCalcul(Hasard& h, std::size_t t) {
    static const std::array<char, 3> operateurs = {'+', '-', '*'};
    static const std::array<std::string, 6> intrus = {"\t", "/", " ", "\n", "x", "++"};
    std::string entree;
    for (int i = entre(h, 0, 2); i > 0; --i)
        entree += parmi(h, std::array<char, 5>{'a', '=', '+', ' ', 'z'});
    if (pile(h, 15)) {
        entree += versLInfini(h);
    } else if (pile(h, 10)) {
        entree += "0-" + std::to_string(entre(h, 1, 9)) + "*0";  // -0
    } else {
        entree += static_cast<char>('0' + entre(h, 0, 9));
    }
    const std::size_t pas = longueur(h, std::max<std::size_t>(t / 3, 1)) - 1;
    for (std::size_t i = 0; i < pas; ++i) {
        if (pile(h, 12)) entree += parmi(h, intrus);
        if (pile(h, 2)) entree += octet(h);
        if (pile(h, 8)) entree += parmi(h, operateurs);  // operators in a row
        entree += parmi(h, operateurs);
        if (pile(h, 8))
            entree += static_cast<char>('0' + entre(h, 0, 9));  // digits in a row
        entree += static_cast<char>('0' + entre(h, 0, 9));
        if (pile(h, 15)) entree += blanc(h);
    }
    entree += '=';
    if (pile(h, 20)) entree += "+3=\n";
    return entree;
}

std::string genererNombre(Hasard& h, std::size_t t) {
    long long n = 0;
    switch (entre(h, 0, 9)) {
        case 0: n = entre(h, -12, 12); break;
        case 1: n = 111LL * entre(h, 0, 9) * (pile(h, 30) ? -1 : 1); break;
        case 2: n = parmi(h, std::array<int, 5>{495, 594, 954, 459, 549}); break;
        case 3:
            n = parmi(h,
                      std::array<long long, 6>{INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1,
                                               INT_MAX + 1LL, INT_MIN - 1LL});
            break;
        case 4: n = entre(h, 0, 999); break;
        case 5: n = entre(h, 1000, 99999); break;
        case 6: n = entre(h, INT_MIN, INT_MAX); break;
        case 7: {
            // Many digits, far past int.
            std::string chiffres(1, static_cast<char>('1' + entre(h, 0, 8)));
            for (std::size_t k = longueur(h, std::min<std::size_t>(t, 40)); k > 1; --k)
                chiffres += static_cast<char>('0' + entre(h, 0, 9));
            return (pile(h, 30) ? "-" : "") + chiffres + (pile(h, 50) ? "\n" : "");
        }
        default: n = entre(h, -999, -1); break;
    }
    const std::string avant = pile(h, 20) ? blanc(h) : "";
    const std::string zeros =
        t > 3 && pile(h, 5) ? std::string(longueur(h, t), '0') : "";  // leading zeros
    const std::string apres = pile(h, 60) ? "\n" : pile(h, 50) ? "abc" : "";
    const std::string ecrit = ecrire(h, n);
    const bool negatif = ecrit[0] == '-';
    return avant + (negatif ? "-" : "") + zeros + ecrit.substr(negatif ? 1 : 0) + apres;
}

std::string genererNom(Hasard& h, std::size_t t) {
    static const std::array<char, 12> voyelles = {'a', 'e', 'i', 'o', 'u', 'y',
                                                  'A', 'E', 'I', 'O', 'U', 'Y'};
    // NUL among them: the end of a C string, not of the input.
    static const std::array<std::string, 7> autres = {
        " ", "2", "-", "'", "\xc3\xa9", "\n", std::string(1, '\0')};
    const std::size_t cible = pile(h, 5) ? 0 : longueur(h, t);
    std::string nom;
    if (pile(h, 10)) {
        // A first letter, then one character repeated up to the whole size.
        nom += lettre(h);
        const char repete = pile(h, 50) ? parmi(h, voyelles) : nom[0];
        nom += std::string(cible > 1 ? cible - 1 : 0, repete);
    }
    while (nom.size() < cible) {
        switch (entre(h, 0, 7)) {
            case 0:
            case 1: nom += parmi(h, voyelles); break;
            case 2: {
                // A repeat, in the same case or in the other.
                const char c = lettre(h);
                nom += c;
                nom += pile(h, 50) ? c : static_cast<char>(c ^ 0x20);
                break;
            }
            case 3: nom += parmi(h, autres); break;
            case 4: nom += octet(h); break;
            default: nom += lettre(h); break;
        }
    }
    // Most words end with a newline; some with the input, right after a
    // letter.
    return pile(h, 75) ? nom + "\n" : nom;
}

std::string genererArbre(Hasard& h, std::size_t t) {
    const std::size_t plafond = std::clamp<std::size_t>(t / 4, 1, 1500);
    const std::size_t n = pile(h, 5) ? 0 : longueur(h, plafond);
    std::vector<long long> valeurs;
    if (pile(h, 15)) {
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
            case 3: valeurs.push_back(entre(h, INT_MIN, INT_MAX)); break;
            default: valeurs.push_back(entre(h, -30, 30)); break;
        }
    }
    // Now and then a -1 in the middle: the rest is never read.
    const std::size_t auMilieu =
        !valeurs.empty() && pile(h, 10)
            ? static_cast<std::size_t>(entre(h, 0, static_cast<int>(valeurs.size()) - 1))
            : valeurs.size();
    std::string entree;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (valeurs[i] == -1) continue;
        entree += ecrire(h, valeurs[i]) + blanc(h);
        if (i == auMilieu) entree += "-1 ";
    }
    return entree + "-1" + (pile(h, 50) ? "\n" : "");
}

std::size_t tailleDeLEssai(std::uint64_t n, std::uint64_t total) {
    if (total == 0) return 1;
    const long double part =
        static_cast<long double>(n) / static_cast<long double>(total);
    const auto taille = static_cast<std::size_t>(part * part * TAILLE_MAXIMALE);
    return std::clamp<std::size_t>(taille, 1, TAILLE_MAXIMALE);
}

}  // namespace comparer
