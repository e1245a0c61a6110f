// The six fonts in which grid cells and chart labels are drawn throughout the
// program. Each is one shared object: users pass it by reference as the font
// of a cell or label, so all of them show the same face and size.
#pragma once

#include <QFont>

namespace vd::modFonts {

// Makes the six fonts, each with its face, size and every style flag
// (start-up stage "Initialising Fonts...").
void Startup_fonts();

const QFont& Font_Arial10();
const QFont& Font_Arial9Bold();
const QFont& Font_Arial8Bold();
const QFont& Font_Arial8BoldStrike();
const QFont& Font_Arial8();
const QFont& Font_Arial8Strike();

} // namespace vd::modFonts
