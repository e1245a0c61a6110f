// The look of the program's pictures: the "VD (Blue and Grey)" colours and
// the generic painters the pictures are made of (toolbar tile, dialog
// backgrounds, picture buttons, fields, captions, 3-D frames with their
// shadows). The pictures of particular windows live beside their forms and
// are drawn with these, so the look changes in one place.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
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

enum class ButtonTone { Primary, Secondary };
// A rounded picture button with its caption; outside the rounding the
// picture stays transparent.
void paintButton(QPainter& painter, const QRect& area, const QString& caption, ButtonTone tone);

// The white field and sunken edge of a text box, a list or a label that
// shows a value; and a field's caption, in the space from `captionLeft` to
// the field.
void paintField(QPainter& painter, const QRect& control);
void paintFieldCaption(QPainter& painter, const QRect& field, int captionLeft, const QString& text);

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

// The mark of the control that has the keyboard focus: a ring of
// kFocusMarkWidth pixels just inside `area`, its outer line in the main blue
// and its inner line in the highlight blue, so that it shows on white fields
// and on the light dialog bodies alike.
inline constexpr int kFocusMarkWidth = 2;
void paintFocusMark(QPainter& painter, const QRect& area);

// Mixes two colours: `amount` 0 gives `from`, 1 gives `to`.
QColor mix(const QColor& from, const QColor& to, double amount);

// The caption face at a size in pixels: captions in pictures are sized in
// pixels, so a picture looks the same whatever the resolution of the screen.
QFont pictureFont(int pixels, bool bold);

// A caption in `area`, left-aligned and centred vertically.
void paintPictureCaption(QPainter& painter, const QRect& area, const QString& text, const QColor& ink, bool bold,
                         int pixels);
// A sunken edge just outside `inner`, the place of a status field or a bar.
void paintSunkenEdge(QPainter& painter, const QRect& inner);
// Where a dialog's title starts in its title band, in pixels.
inline constexpr int kTitleLeft = 12;
// A dialog's background with its title in the title band.
void paintTitledDialog(QPainter& painter, const QRect& area, const QString& title, int titleBandHeight,
                       int buttonBandTop, int titleLeft = kTitleLeft);
// A header band naming what a pane shows.
void paintPaneHeader(QPainter& painter, const QRect& area, const QString& caption);

// One element of a dialog's face, painted over its background: the faces of
// the dialogs are tables of these, painted in order.
struct FaceItem {
    enum class Kind {
        Field,        // a white field with its sunken edge
        CaptionAbove, // a caption just above a control
        FieldCaption, // a caption left of a field, from `captionLeft` on
        Heading,      // a blue bold caption in `area`
        CheckCaption, // the caption of a check box, right of its box
        BarTrough,    // a progress bar's trough with its caption above
        ListFrame,    // a thin dark frame just outside a list
        Button,       // a picture button
    };
    Kind kind;
    QRect area;
    QString text;
    ButtonTone tone = ButtonTone::Secondary;
    int captionLeft = 0;
};
FaceItem field(const QRect& area);
FaceItem captionAbove(const QRect& control, const QString& text);
FaceItem fieldCaption(const QRect& field, int captionLeft, const QString& text);
FaceItem heading(const QRect& area, const QString& text);
FaceItem checkCaption(const QRect& box, const QString& text);
FaceItem barTrough(const QRect& bar, const QString& caption);
FaceItem listFrame(const QRect& list);
FaceItem button(const QRect& area, const QString& caption, ButtonTone tone = ButtonTone::Secondary);
FaceItem primaryButton(const QRect& area, const QString& caption);

void paintFaceItems(QPainter& painter, const QList<FaceItem>& items);

// A dialog's face: its titled background and the elements over it. Without
// a button band (`buttonBandTop` 0) the body reaches the bottom.
struct DialogFace {
    QString title;
    int titleBandHeight = 30;
    int buttonBandTop = 0;
    QList<FaceItem> items;
};
void paintDialogFace(QPainter& painter, const QRect& area, const DialogFace& face);

} // namespace platform::ui::skin
