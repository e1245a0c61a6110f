// The program's fonts on this system: which installed face stands in for each
// face the program names, and the font every control draws in unless it
// names its own.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform::ui::fonts {

// Each face the program names, with the installed faces that stand in for
// it, best first (scripts/setup installs them).
const std::vector<std::pair<QString, QStringList>>& standIns();

// A font of the named face that falls back to the face's stand-ins, whether
// or not useProgramFonts has run.
QFont face(const QString& name, qreal points, bool bold = false);

// The controls' own face: "MS Sans Serif", 8 points.
QFont controlFont();

// Makes every named face resolve to its stand-in and makes the controls' face
// the application's default font. Called once, right after the application
// object is made and before the first window.
void useProgramFonts();

} // namespace platform::ui::fonts
