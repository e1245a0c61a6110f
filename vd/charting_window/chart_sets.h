// Chart sets: the design of the charting window saved under a name, one
// file per set in the current market's chart-set folder, and loaded back.
#pragma once

#include <QString>
#include <QStringList>

namespace vd::modCharting {

// The file names in the current market's chart-set folder, as the folder
// lists them (other files too).
QStringList chartSetFiles();

// Saves the design under a name asked for; refuses a design without items.
void cChart_SaveFile();
// Replaces the design by the set `name` (as shown; on return in its file
// name form) and draws it. A file that cannot be read changes nothing.
void cChart_LoadFile(QString& name);

} // namespace vd::modCharting
