// The program's pictures by name: the bitmap resources that forms load by
// name ("SKIN_TILE") and the pictures stored with forms (the message box's
// background and buttons). None comes from a file: each is drawn by the
// painters of skin_style.h at the size the program expects, once, and kept.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform::ui {

bool hasSkinPicture(const QString& name);
// Every picture name, sorted.
QStringList skinPictureNames();
// The size in pixels of a picture; throws std::invalid_argument for an unknown name.
QSize skinPictureSize(const QString& name);
// The picture; throws std::invalid_argument for an unknown name.
QPixmap skinPicture(const QString& name);

} // namespace platform::ui
