#pragma once
#include <iosfwd>

namespace commun {

// A program's dialogue: it reads in, writes on out and err, and returns the
// exit status.
using Dialogue = int (*)(std::istream&, std::ostream&, std::ostream&);

}  // namespace commun
