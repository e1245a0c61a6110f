// The 22 pictures of the drawn frames (corners, edge pieces and status-strip
// parts), by the names of the picture boxes that hold them on the hidden tray
// form. They live here, in one place, until that form exists.
//
// Each picture is cut from one frame drawn whole around a model control, at
// the very place where modGraphics copies it for that control: the pieces
// therefore join up into the same frame around any control.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vd {

bool hasBorderPicture(const QString& name);
QStringList borderPictureNames();
// The bitmap's size; throws std::invalid_argument for an unknown name.
QSize borderPictureSize(const QString& name);
// The bitmap; throws std::invalid_argument for an unknown name.
QPixmap borderPicture(const QString& name);

} // namespace vd
