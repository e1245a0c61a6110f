// The six fonts in which grid cells and chart labels are drawn throughout the
// program. Each is one shared object: users pass it by reference as the font
// of a cell or label, so all of them show the same face and size.
#pragma once

#include <QFont>

namespace vd::modFonts {

// Sets face, size and every style flag of the six fonts (start-up stage
// "Initialising Fonts...").
void Startup_fonts();

QFont& Font_Arial10();
QFont& Font_Arial9Bold();
QFont& Font_Arial8Bold();
QFont& Font_Arial8BoldStrike();
QFont& Font_Arial8();
QFont& Font_Arial8Strike();

} // namespace vd::modFonts
