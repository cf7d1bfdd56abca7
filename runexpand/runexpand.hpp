#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace runexpand {

constexpr std::string_view NOM = "runexpand";

// Reads one word as "%s" does (white space skipped, then up to the next white
// space or the end); false when the input holds no word.
bool setChaine(std::string& mot, std::istream& in);

// Stores c n times from position *p on (n being the code of compte minus 48,
// none below '1'), growing the buffer as needed, and advances *p by n.
void insererCar(std::string& resultat, char c, std::size_t* p, char compte);

// Expands mot into resultat, writing the expansion as it is made, then writes
// "---->" and the whole expansion again.
void traiterChain(const std::string& mot, std::string& resultat, std::ostream& out);

// Expands the first word of the input; 1, or 2 after one line on err when
// there is no word.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace runexpand
