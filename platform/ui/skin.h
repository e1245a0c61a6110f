// The program's pictures by name: the bitmap resources that forms load by
// name ("SKIN_TILE") and the pictures stored with forms. None comes from a
// file: each is drawn by a painter at the size the program expects, once,
// and kept. The catalogue holds the toolbar tile; each subsystem adds the
// pictures of its own windows (drawn with the painters of skin_style.h).
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QPainter;

namespace platform::ui {

// How to draw one picture: its size and the painter that fills it.
struct SkinPictureSource {
    QSize size;
    std::function<void(QPainter&, const QRect&)> paint;
};
using SkinPictureTable = std::map<QString, SkinPictureSource>;

// Adds pictures to the catalogue; a name already there keeps its picture.
void addSkinPictures(const SkinPictureTable& pictures);

bool hasSkinPicture(const QString& name);
// Every picture name added so far, sorted.
QStringList skinPictureNames();
// The size in pixels of a picture; throws std::invalid_argument for an unknown name.
QSize skinPictureSize(const QString& name);
// The picture; throws std::invalid_argument for an unknown name.
QPixmap skinPicture(const QString& name);
// The picture of a subsystem: when the catalogue lacks `name`, the pictures
// that `table` builds are added first.
QPixmap skinPicture(const QString& name, SkinPictureTable (*table)());

} // namespace platform::ui
