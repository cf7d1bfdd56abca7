/*
 * Writes a French report of one difference between a model and a candidate, ending with a shell
 * command that replays it. rapporterDifference drives the rest: it shows the input and both
 * outputs through montrer, puts a caret under the first differing byte with the width that largeur
 * gives, words how the candidate ended, and closes with commandeDeRejeu. montrer and largeur both
 * rest on echappement, and the caret lines up only while they share the same escapes. No state is
 * kept between calls.
 */
#include "comparer/rapport.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace comparer {

namespace {

// Works byte by byte, so "é" in UTF-8 comes out as \xc3\xa9. The parameter is unsigned because
// %02x would print a negative char as ffffffc3.
std::string echappement(unsigned char c) {
    switch (c) {
        case '\n': return "\\n";
        case '\t': return "\\t";
        case '\r': return "\\r";
        case '\\': return "\\\\";
        case '"': return "\\\"";
        default: break;
    }
    if (c >= 0x20 && c < 0x7f) return std::string(1, static_cast<char>(c));
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", c);
    return code;
}

// How many characters montrer writes for the first n bytes, its opening
// quote included.
std::size_t largeur(const std::string& octets, std::size_t n) {
    // Starts at 1 for the opening quote: for a, newline, b and n = 2 the result is 1 + 1 + 2 = 4.
    // n must not exceed the size of octets.
    std::size_t l = 1;
    for (std::size_t i = 0; i < n; ++i)
        l += echappement(static_cast<unsigned char>(octets[i])).size();
    return l;
}

// A word as the shell reads it back: quoted unless it is plainly safe.
std::string motDuShell(const std::string& mot) {
    // An empty word has to be quoted, or it would vanish from the command line. The test against
    // '\0' is needed because strchr also finds the terminator of its list.
    const bool sur = !mot.empty() && std::all_of(mot.begin(), mot.end(), [](char c) {
        return std::strchr(
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./"
                   "=+:,@",
                   c) != nullptr &&
               c != '\0';
    });
    if (sur) return mot;
    std::string cite = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: l'eau becomes 'l'\''eau'.
    for (char c : mot) cite += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return cite + "'";
}

// The input as a printf format inside single quotes: octal escapes for the
// bytes that a terminal or the shell would not show as they are.
std::string formatPrintf(const std::string& entree) {
    std::string format;
    for (const char c : entree) {
        const auto octet = static_cast<unsigned char>(c);
        if (c == '\n') {
            format += "\\n";
        } else if (c == '\t') {
            format += "\\t";
        } else if (c == '\\') {
            format += "\\\\";
        } else if (c == '%') {
            // The input is printf's format, not an argument, so a lone % would start a conversion.
            format += "%%";
        } else if (c == '\'') {
            format += "'\\''";
        } else if (octet >= 0x20 && octet < 0x7f) {
            format += c;
        } else {
            char code[6];
            // Three digits are written even for small values, so that a digit which follows is not
            // read as part of the escape: byte 1 then "2" gives \0012, read back as \001 and 2.
            std::snprintf(code, sizeof code, "\\%03o", octet);
            format += code;
        }
    }
    return format;
}

// The order decides the wording: a run stopped for its delay or its output may carry a signal too,
// and the limit is what gets reported.
std::string issueDuCandidat(const Execution& e, const lanceur::Limites& limites) {
    if (e.delaiDepasse)
        return "arrêté après le délai de " + std::to_string(limites.delai.count()) +
               " ms";
    if (e.tropDeSortie) {
        return "arrêté après plus de " + std::to_string(limites.plafondSortie >> 20) +
               " Mio écrits";
    }
    if (e.signal == SIGXCPU) {
        return "arrêté à la limite de temps de calcul (" +
               std::to_string(limites.tempsCpu) + " s)";
    }
    if (e.signal == SIGXFSZ) {
        return "arrêté à la limite de taille de fichier (" +
               std::to_string(limites.tailleFichier >> 20) + " Mio)";
    }
    if (e.signal != 0) {
        return "tué par le signal " + std::to_string(e.signal) + " (" +
               strsignal(e.signal) + ")";
    }
    return "statut " + std::to_string(e.statut);
}

}  // namespace

// Zero stays singular, as French has it: "0 octet".
std::string compter(long long n, const std::string& nom) {
    return std::to_string(n) + " " + nom + (n > 1 ? "s" : "");
}

std::string montrer(const std::string& octets) {
    std::string vu = "\"";
    for (const char c : octets) vu += echappement(static_cast<unsigned char>(c));
    return vu + "\"";
}

std::string commandeDeRejeu(const std::string& entree,
                            const std::vector<std::string>& commande) {
    std::string ligne = "printf '";
    ligne += formatPrintf(entree);
    ligne += "' |";
    for (const std::string& mot : commande) {
        ligne += ' ';
        ligne += motDuShell(mot);
    }
    return ligne;
}

void rapporterDifference(std::ostream& out, const std::string& programme,
                         const std::string& ouTrouvee, const std::string& entree,
                         const Attendu& modele, const Execution& candidat,
                         const std::vector<std::string>& commande,
                         const lanceur::Limites& limites, const std::string& enVigueur) {
    out << "comparer : " << programme << " : le candidat diffère du modèle (" << ouTrouvee
        << ")\n";
    out << "entrée la plus petite trouvée ("
        << compter(static_cast<long long>(entree.size()), "octet") << ") :\n  "
        << montrer(entree) << '\n';
    out << "modèle, statut " << modele.statut << " :\n  " << montrer(modele.sortie)
        << '\n';
    out << "candidat, " << issueDuCandidat(candidat, limites) << " :\n  "
        << montrer(candidat.sortie) << '\n';
    // The four-iterator form stops at the end of the shorter output, so when one is a prefix of
    // the other they differ at the prefix's length.
    const auto [m, c] = std::mismatch(modele.sortie.begin(), modele.sortie.end(),
                                      candidat.sortie.begin(), candidat.sortie.end());
    if (m != modele.sortie.end() || c != candidat.sortie.end()) {
        const auto position = static_cast<std::size_t>(m - modele.sortie.begin());
        // The 2 is the indent of the line above. For a model "ax" and a candidate "ab", position
        // is 1 and largeur gives 2, so four spaces put the caret under the b. The position printed
        // counts from 0.
        out << std::string(2 + largeur(candidat.sortie, position), ' ')
            << "^ premier octet différent (octet " << position << ")\n";
    } else if (modele.statut != candidat.statut) {
        out << "  (sorties identiques : seuls les statuts diffèrent)\n";
    } else {
        out << "  (sorties et statuts identiques : le candidat n'écrit rien sur sa "
               "sortie "
               "d'erreur)\n";
    }
    out << "limites de chaque exécution : " << enVigueur << '\n';
    out << "pour rejouer :\n  " << commandeDeRejeu(entree, commande) << '\n';
}

}  // namespace comparer
