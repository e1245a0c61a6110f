// The look of the program's pictures: the "VD (Blue and Grey)" colours and
// the painters that draw every picture of the skin (toolbar tile, dialog
// backgrounds, picture buttons, 3-D frames with their shadows). Everything
// the program draws for itself is drawn here, so the look changes in one place.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace platform::ui::skin {

enum class Colour {
    Navy,       // outlines and the darkest blue
    DeepBlue,   // title bands, dark bevels
    Blue,       // the main blue
    SkyBlue,    // highlights
    PaleBlue,   // light panels
    Mist,       // dialog bodies
    Surface,    // the surface of the views, around their panes
    GreyDark,   // dark grey lines
    Grey,       // mid grey
    GreyLight,  // light grey panels
    Ink,        // text on light ground
    Paper,      // text on dark ground
    Shadow,     // drop shadows
};

QColor colour(Colour which);

// The sans-serif face of the program's captions at `points`.
QFont captionFont(qreal points, bool bold);

// The toolbar background tile: a band of blue, the same in every column, so
// that tiles placed side by side (overlapping or not) join without a seam.
void paintToolbarTile(QPainter& painter, const QRect& area);

// A dialog's background: a title band of `titleBandHeight` pixels, a light
// body, and from `buttonBandTop` down a band for the buttons.
void paintDialogBackground(QPainter& painter, const QRect& area, int titleBandHeight, int buttonBandTop);

// The splash window's and the about box's picture: the product's name over a
// blue field with a faint price line, and a strip at the foot for a status
// line (splash) or the version and a close button (about).
void paintProductPicture(QPainter& painter, const QRect& area, const QString& subtitle);

enum class ButtonTone { Primary, Secondary };
// A rounded picture button with its caption; outside the rounding the
// picture stays transparent.
void paintButton(QPainter& painter, const QRect& area, const QString& caption, ButtonTone tone);

// The header of the name input box (207 x 73 pixels): a title band with
// `caption` and the close mark at the top left, a prompt, a sunken frame for
// the text box and the OK button at the right. The box's labels and text box
// lie over the places given here, in pixels.
struct InputBoxLayout {
    QRect closeMark{8, 8, 17, 9};
    QRect textBox{9, 47, 157, 15};
    QRect okButton{176, 40, 25, 25};
};
void paintInputBoxHeader(QPainter& painter, const QRect& area, const QString& caption,
                         const InputBoxLayout& layout = {});

// The symbol information window's background (296 x 320 pixels): a title
// band with its caption, a sunken frame around the list and, on a shelf at
// the bottom, its round picture buttons with their one-character captions.
struct InfoWindowLayout {
    QRect list{8, 35, 280, 245};
    QRect wizardButton{192, 288, 25, 25};
    QRect helpButton{232, 288, 25, 25};
    QRect okButton{264, 288, 25, 25};
};
void paintInfoWindowBackground(QPainter& painter, const QRect& area, const InfoWindowLayout& layout = {});

// A 3-D frame around a control: `ring` pixels of frame beyond each side of
// the control (an outline, a bevel lit from the top left and a dark inner
// line), and a soft drop shadow of `shadow` pixels to the right and below.
// The frame is the same all along each side; only the corners differ, and
// they lie beyond the control's corners (and within `ring` pixels before the
// control's left and top sides, where the shadow fades in). Pixels outside
// the frame and its shadow get the surface colour.
struct FrameShape {
    int ring = 5;
    int shadow = 8;
};
void paintFrame(QImage& canvas, const QRect& control, const FrameShape& shape);

} // namespace platform::ui::skin
