// The look of the program's panes: a 3-D frame with a drop shadow drawn
// around a control on the surface of its form, from small corner and edge
// pictures (a smaller frame on the pop-up menu, and strip frames for the
// status strips of the web and market views), and the toolbar background
// tiled across a form.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QWidget;

namespace platform::ui {
class Form;
}

namespace vd::modGraphics {

// Draws the frame that fits the form and the control around the control.
// The control's rectangle is taken in pixels of the form.
void Border_Object(platform::ui::Form& form, QWidget& control);

// Tiles the picture `resourceName` along the top of `form`, a tile every
// tileWidth - 1 pixels, across the form's width (`useFormWidth`) or the
// screen's. The tile height is not used.
void Tile_ResPicture(platform::ui::Form& form, const QString& resourceName, int tileWidth, int tileHeight,
                     bool useFormWidth);

// One copy of a frame picture: which picture, where its top-left corner goes
// (pixels of the form) and how much of it is copied.
struct PictureCopy {
    QString picture;
    QPoint at;
    QSize size;
};

// Every copy, in drawing order, that frames `control` (x, y, w, h in pixels)
// named `controlName` on the form `formName`. Later copies overwrite earlier
// ones where they overlap. Throws std::overflow_error when a coordinate does
// not fit in 16 bits.
std::vector<PictureCopy> borderCopies(const QString& formName, const QString& controlName, const QRect& control);

// The left edges, in twips, of the tiles that cover `limit` twips.
// Throws std::invalid_argument for a tile width that would not advance.
std::vector<int> tilePositions(int limit, int tileWidth, double twipsPerPixelX);

} // namespace vd::modGraphics
