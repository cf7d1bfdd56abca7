#include "comparer/texte/shell.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// The length of the character at mot[i] when a terminal may show it as it
// is (printable ASCII, a newline, UTF-8 but the C1 controls), else 0.
std::size_t montrable(const std::string& mot, std::size_t i) {
    const std::size_t n = longueurUtf8(mot, i);
    const auto octet = static_cast<unsigned char>(mot[i]);
    if (n == 1 && (octet < 0x20 || octet == 0x7f) && octet != '\n') return 0;
    if (n == 2 && octet == 0xc2 && static_cast<unsigned char>(mot[i + 1]) < 0xa0)
        return 0;
    return n;
}

// A word as the shell reads it back: quoted unless it is plainly safe. A
// word with '=' is quoted too, lest sh take it for an assignment. A byte
// that a terminal would obey or garble (a control, a byte that is not
// UTF-8) is written as $(printf '\OOO'), which sh reads back as that byte.
std::string motDuShell(const std::string& mot) {
    const bool sur = !mot.empty() && std::all_of(mot.begin(), mot.end(), [](char c) {
        return c != '\0' && std::strchr(
                                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "0123456789_-./:,@+",
                                c) != nullptr;
    });
    if (sur) return mot;
    std::string cite = "'";
    for (std::size_t i = 0; i < mot.size();) {
        if (const std::size_t n = montrable(mot, i); n > 0) {
            cite += mot[i] == '\'' ? std::string("'\\''") : mot.substr(i, n);
            i += n;
            continue;
        }
        cite += "'\"$(printf '";
        for (; i < mot.size() && montrable(mot, i) == 0; ++i) {
            char code[6];
            std::snprintf(code, sizeof code, "\\%03o",
                          static_cast<unsigned char>(mot[i]));
            cite += code;
        }
        cite += "')\"'";
    }
    return cite + "'";
}

// The input as the argument of printf's %b, inside single quotes: printable
// ASCII as it is, a backslash doubled, a quote closed and reopened, and
// every other byte as \0 and three octal digits (NUL included).
std::string argumentPourcentB(const std::string& entree) {
    std::string argument;
    for (const char c : entree) {
        const auto octet = static_cast<unsigned char>(c);
        if (c == '\\') {
            argument += "\\\\";
        } else if (c == '\'') {
            argument += "'\\''";
        } else if (octet >= 0x20 && octet < 0x7f) {
            argument += c;
        } else {
            char code[7];
            std::snprintf(code, sizeof code, "\\0%03o", octet);
            argument += code;
        }
    }
    return argument;
}

}  // namespace

std::string enShell(const std::vector<std::string>& mots) {
    std::string ligne;
    for (const std::string& mot : mots)
        ligne += (ligne.empty() ? "" : " ") + motDuShell(mot);
    return ligne;
}

namespace {

// Seconds as timeout reads them: 2, 2.5, 0.001.
std::string enSecondes(std::chrono::milliseconds delai) {
    const auto ms = delai.count();
    std::string texte = std::to_string(ms / 1000);
    if (ms % 1000 == 0) return texte;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03lld",
                  static_cast<long long>(ms % 1000));
    texte += fraction;
    while (texte.back() == '0') texte.pop_back();
    return texte;
}

// The folder that a compiled solution's replay makes, as its words name it.
constexpr const char* DOSSIER_DU_REJEU = "\"$d\"/";

}  // namespace

std::string commandeDeRejeu(const std::string& entree,
                            const std::vector<std::string>& commande,
                            const std::vector<std::string>& environnement,
                            std::chrono::milliseconds delai,
                            const std::string& programmeCompile, bool adressesFixes,
                            const std::string& fichier) {
    std::vector<std::string> mots = {"env", "-i"};
    if (adressesFixes) mots.insert(mots.begin(), {"setarch", "-R"});
    if (delai.count() > 0)
        mots.insert(mots.begin(), {"timeout", "-s", "KILL", enSecondes(delai)});
    mots.insert(mots.end(), environnement.begin(), environnement.end());
    const bool compile = !programmeCompile.empty() && !commande.empty();
    // env would take a program whose path holds "=" for one more variable.
    if (!compile && !commande.empty() && commande[0].find('=') != std::string::npos)
        mots.insert(mots.end(), {"/bin/sh", "-c", "exec \"$0\" \"$@\""});
    std::string ligne = fichier.empty() ? "printf '%b' '" + argumentPourcentB(entree) +
                                              "' | " + enShell(mots)
                                        : enShell(mots);
    if (compile) {
        ligne += " " + programmeCompile;
        if (commande.size() > 1)
            ligne += " " + enShell({commande.begin() + 1, commande.end()});
    } else if (!commande.empty()) {
        ligne += " " + enShell(commande);
    }
    if (!fichier.empty()) ligne += " < " + motDuShell(fichier);
    return ligne;
}

std::string compilationDuRejeu(const std::vector<std::string>& compilation,
                               const std::string& programme,
                               std::string& programmeCompile) {
    programmeCompile = DOSSIER_DU_REJEU + motDuShell(programme);
    std::string ligne = "d=$(mktemp -d) &&";
    for (const std::string& mot : compilation)
        ligne += " " + (mot == programme ? programmeCompile : motDuShell(mot));
    return ligne;
}

}  // namespace comparer
