#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Bytes of any value shown safely: in a terminal, in a line of comparer's
// own, in a page or a file for people.

namespace comparer {

// The bytes in double quotes, as a terminal shows them safely: valid UTF-8
// as its characters, and visible escapes for the rest: \n, \t, \r, \\, \",
// and \xHH for every other byte of a C0 control, DEL, a C1 control
// (U+0080-U+009F, encoded on two bytes) or a byte that is not UTF-8.
std::string montrerAuTerminal(const std::string& octets);

// The same escapes between « and », for a name or a value that a line of
// comparer's own quotes (a path, an argument): one line, whatever it holds.
std::string citerDansUneLigne(const std::string& octets);

// The length of the UTF-8 sequence of one character that starts at
// octets[i] (1 for ASCII), or 0 when none does: a stray byte, an overlong
// form, a surrogate, a sequence cut short.
std::size_t longueurUtf8(const std::string& octets, std::size_t i);

// The bytes as a page or a file for people shows them: valid UTF-8 as its
// characters, newlines and tabs kept, and \xHH for every other control and
// every byte that is not UTF-8. A backslash stays as it is: the reports'
// texts that pass through here (a replay line's printf escapes) must keep
// their bytes. What it gives is valid UTF-8 that XML 1.0 can hold.
std::string lisibleDansUnePage(const std::string& octets);

// The form that montrerAuTerminal() gives the bytes, and for each byte the column
// where its form starts, in characters: where a difference is marked.
// Without guillemets, a backslash and a double quote stay as they are (a
// text shown as it is, not between quotes).
struct Vue {
    std::string texte;
    std::vector<std::size_t> colonnes;
};
Vue voirEnColonnes(const std::string& octets, bool guillemets = true);

// The characters debutCar to finCar (excluded) of a visible form, each
// escape counted as the characters it shows and each UTF-8 character as one.
std::string extrait(const Vue& v, std::size_t debutCar, std::size_t finCar);

// An input in a line of a table: in double quotes as montrerAuTerminal() shows it,
// cut after 120 characters, its size then given: "0 0\n" as it is,
// "1 2 3 …"… (70000 octets) when cut.
std::string entreeEnBref(const std::string& entree);

// The bytes in base64 (RFC 4648, with its padding), and back: nothing when
// the text holds a character that is not of base64.
std::string enBase64(const std::string& octets);
std::optional<std::string> depuisBase64(const std::string& texte);

}  // namespace comparer
