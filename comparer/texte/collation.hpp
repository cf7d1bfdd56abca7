#pragma once
#include <string>

namespace comparer {

// Whether name a comes before name b as a French reader sorts them: by
// their letters first, an accented letter as its base letter (É among the
// E, Œ as OE, ß as SS), the case aside, blanks and punctuation before
// digits before letters; then by their accents; then a lower-case letter
// before the same in capitals; and last, where all that ties, by their
// bytes. UTF-8 that is not valid counts each stray byte as a character of
// its own, after the letters.
bool avantEnFrancais(const std::string& a, const std::string& b);

}  // namespace comparer
