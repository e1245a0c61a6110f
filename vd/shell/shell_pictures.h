// The pictures of the shell's windows: the chart strip of the top toolbar
// (its buttons and its background in either mode) and the options dialog's
// background and section titles. Also every picture of the program at once,
// for the list of pictures.
#pragma once

#include <QPixmap>
#include <QString>

namespace vd::shell_pictures {

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);
// Whether `name` is one of these pictures.
bool hasPicture(const QString& name);

// Adds every picture the program draws, of every subsystem, to the catalogue.
void addEveryPicture();

} // namespace vd::shell_pictures
