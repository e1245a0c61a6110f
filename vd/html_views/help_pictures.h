// The pictures of the help windows: the help desk's tab headers, and the
// tip-of-the-day window's background and buttons.
#pragma once

#include <QPixmap>
#include <QString>

namespace vd::help_pictures {

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::help_pictures
