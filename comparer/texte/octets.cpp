/*
 * Turns raw bytes into text that can be shown or stored, and base64 back into bytes.
 * longueurUtf8() decides what is valid UTF-8, and caractereVisible() also refuses the controls;
 * both escaping loops advance by its answer, or by one byte when it is 0. voirEnColonnes() builds
 * the one-line form that the quoting functions wrap and that extrait() cuts, while
 * lisibleDansUnePage() keeps line breaks and tabs. The base64 pair stands apart and shares only
 * its alphabet.
 */
#include "comparer/texte/octets.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "comparer/texte/format.hpp"

namespace comparer {

namespace {

std::string hexa(unsigned char c) {
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", c);
    return code;
}

// The length of the character that starts at octets[i] when it is shown
// as itself, or 0 when its bytes must be escaped: a control, DEL, a C1
// control (they drive terminals), or no UTF-8 at all.
std::size_t caractereVisible(const std::string& octets, std::size_t i) {
    const auto c = static_cast<unsigned char>(octets[i]);
    if (c < 0x20 || c == 0x7f) return 0;
    // U+0080 to U+009F are the bytes c2 80 to c2 9f. A second byte below 80 is not UTF-8 and gets
    // 0 too, so one bound is enough.
    if (c == 0xc2 && i + 1 < octets.size() &&
        static_cast<unsigned char>(octets[i + 1]) <= 0x9f)
        return 0;
    return longueurUtf8(octets, i);
}

constexpr char BASE64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// colonnes gets an entry per input byte, then one more for the total width, so it is never empty.
// "é" and a newline, three bytes, give 0, 0, 1, 3: both bytes of "é" share a column, and the
// escape takes two.
Vue voirEnColonnes(const std::string& octets, bool guillemets) {
    Vue v;
    std::size_t colonne = 0;
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t n = caractereVisible(octets, i);
        const auto c = static_cast<unsigned char>(octets[i]);
        std::string forme;
        // These cases come before the test of n: a newline has n at 0 and would come out as \x0a,
        // a quote has n at 1 and would stay bare.
        if (c == '\n') {
            forme = "\\n";
        } else if (c == '\t') {
            forme = "\\t";
        } else if (c == '\r') {
            forme = "\\r";
        } else if (guillemets && c == '\\') {
            forme = "\\\\";
        } else if (guillemets && c == '"') {
            forme = "\\\"";
        } else if (n > 0) {
            forme = octets.substr(i, n);
        } else {
            forme = hexa(c);
        }
        for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k)
            v.colonnes.push_back(colonne);
        v.texte += forme;
        // A character of several bytes takes one column; any other form is ASCII, so its size is
        // its width.
        colonne += n > 1 ? 1 : forme.size();
        i += std::max<std::size_t>(n, 1);
    }
    v.colonnes.push_back(colonne);
    return v;
}

std::string montrerAuTerminal(const std::string& octets) {
    return "\"" + voirEnColonnes(octets).texte + "\"";
}

std::string citerDansUneLigne(const std::string& octets) {
    return "« " + voirEnColonnes(octets).texte + " »";
}

// i must be less than octets.size(), as the first byte is read unchecked.
std::size_t longueurUtf8(const std::string& octets, std::size_t i) {
    const auto o = [&](std::size_t k) {
        return static_cast<unsigned char>(octets[i + k]);
    };
    const unsigned char c = o(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    char32_t point = 0;
    // c0 and c1 could only begin overlong forms, and f5 and above would pass U+10FFFF.
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        point = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        point = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        point = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > octets.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((o(k) & 0xc0) != 0x80) return 0;
        point = (point << 6) | (o(k) & 0x3f);
    }
    // The lead byte does not rule out every bad form: e0 81 81 decodes to 0x41, below 0x800, and
    // ed a0 80 to the surrogate 0xd800.
    const char32_t minimum = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (point < minimum || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return 0;
    return n;
}

std::string lisibleDansUnePage(const std::string& octets) {
    std::string texte;
    for (std::size_t i = 0; i < octets.size();) {
        const std::size_t n = caractereVisible(octets, i);
        const auto c = static_cast<unsigned char>(octets[i]);
        // A carriage return is not kept: it comes out as \x0d.
        if (c == '\n' || c == '\t') {
            texte += static_cast<char>(c);
        } else if (n > 0) {
            texte += octets.substr(i, n);
        } else {
            texte += hexa(c);
        }
        i += std::max<std::size_t>(n, 1);
    }
    return texte;
}

std::string enBase64(const std::string& octets) {
    std::string texte;
    for (std::size_t i = 0; i < octets.size(); i += 3) {
        std::uint32_t bloc = 0;
        const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
        for (std::size_t k = 0; k < 3; ++k)
            bloc = (bloc << 8) | (k < n ? static_cast<unsigned char>(octets[i + k]) : 0U);
        // n bytes fill n + 1 digits, and "=" pads the rest: "A" alone makes the block 0x410000,
        // hence "QQ==".
        for (std::size_t k = 0; k < 4; ++k)
            texte += k <= n ? BASE64[(bloc >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return texte;
}

std::optional<std::string> depuisBase64(const std::string& texte) {
    std::string octets;
    std::uint32_t bloc = 0;
    int bits = 0;
    for (const char c : texte) {
        if (c == '=') break;
        const char* ou = std::strchr(BASE64, c);
        // strchr() also finds the NUL that ends BASE64, so a NUL in the text needs its own test.
        if (c == '\0' || ou == nullptr) return {};
        bloc = (bloc << 6) | static_cast<std::uint32_t>(ou - BASE64);
        bits += 6;
        // At most 12 bits wait here, so those shifted out of bloc are already used. Bits left at
        // the end are dropped: "QQ==" carries 12, of which 8 make "A".
        if (bits >= 8) {
            bits -= 8;
            octets += static_cast<char>((bloc >> bits) & 0xff);
        }
    }
    return octets;
}

std::string extrait(const Vue& v, std::size_t debutCar, std::size_t finCar) {
    std::string sortie;
    std::size_t car = 0;
    for (std::size_t i = 0; i < v.texte.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(v.texte[i]);
        // The lead byte alone gives the length, which holds because voirEnColonnes() lets only
        // valid UTF-8 into texte.
        if (c >= 0xc0) n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
        if (car >= debutCar && car < finCar) sortie.append(v.texte, i, n);
        ++car;
        i += n;
    }
    return sortie;
}

// The characters of an input that a line of a table gives, at most.
constexpr std::size_t BREF = 120;

std::string entreeEnBref(const std::string& entree) {
    const Vue v = voirEnColonnes(entree.substr(0, 4 * BREF));
    // The last column is the width with escapes counted in full: 60 newlines make 120 characters
    // and still fit.
    if (v.colonnes.back() <= BREF) return "\"" + v.texte + "\"";
    return "\"" + extrait(v, 0, BREF) + "\"… (" +
           compter(static_cast<long long>(entree.size()), "octet") + ")";
}

}  // namespace comparer
