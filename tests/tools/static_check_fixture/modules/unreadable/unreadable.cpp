// Fixture of the static check: a name the file declares neither as a value
// nor as a type leaves the declaration unreadable, which alone fails the
// check; with void in front it can only be a function.
#include "elsewhere.h"

#include <QString>

QString g_unreadable(Elsewhere); // FAULT
void record(Elsewhere);
