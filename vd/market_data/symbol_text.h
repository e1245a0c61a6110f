// The test that a symbol typed by the user is safe to become part of a file
// name: ASCII letters and digits only, and a length within the caller's
// bounds. Every dialog that turns typed text into a price or information
// file name asks this first.
#pragma once

#include <QString>

namespace vd::symbol_text {

// True when `symbol`, taken as it stands (blanks count as characters), has
// between `minLength` and `maxLength` characters and every one of them is an
// ASCII letter or digit, or with `underscoreAllowed` an underscore, which
// symbols taken from imported files may hold.
bool isValidSymbol(const QString& symbol, int minLength, int maxLength, bool underscoreAllowed = false);

} // namespace vd::symbol_text
