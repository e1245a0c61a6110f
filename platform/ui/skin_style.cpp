/*
 * Paints the pictures of the program's dialogs, buttons, fields and frames in one palette. For a
 * dialog, the builders first record its elements as FaceItem values; paintDialogFace then paints
 * background and title, and paintFaceItem turns each element into painter calls in list order, so
 * a later one lies over an earlier one. paintFrame works apart from this and computes an image
 * pixel by pixel. The functions share no state but the painter, and some leave its pen and font
 * changed.
 */
#include "platform/ui/skin_style.h"

#include "platform/ui/program_fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform::ui::skin {

QColor colour(Colour which)
{
    switch (which) {
    case Colour::Navy:
        return QColor(0x1d, 0x35, 0x57);
    case Colour::DeepBlue:
        return QColor(0x24, 0x48, 0x72);
    case Colour::Blue:
        return QColor(0x3a, 0x6e, 0xa5);
    case Colour::SkyBlue:
        return QColor(0x8f, 0xb4, 0xdb);
    case Colour::PaleBlue:
        return QColor(0xd6, 0xe2, 0xef);
    case Colour::Mist:
        return QColor(0xf1, 0xf4, 0xf8);
    case Colour::Surface:
        return QColor(0xdd, 0xe4, 0xeb);
    case Colour::GreyDark:
        return QColor(0x5f, 0x6b, 0x78);
    case Colour::Grey:
        return QColor(0x9a, 0xa5, 0xb1);
    case Colour::GreyLight:
        return QColor(0xc9, 0xd0, 0xd8);
    case Colour::Ink:
        return QColor(0x1e, 0x28, 0x33);
    case Colour::Paper:
        return QColor(0xff, 0xff, 0xff);
    case Colour::Shadow:
        return QColor(0x26, 0x30, 0x3c);
    }
    return Qt::black;
}

QFont captionFont(qreal points, bool bold)
{
    return fonts::face(QStringLiteral("Arial"), points, bold);
}

// Each channel is weighted on its own, and the result is opaque whatever the alpha of the two.
// `amount` belongs in 0 to 1: 221 mixed with 38 at 0.45 gives 121.55 + 17.1, about 139.
QColor mix(const QColor& from, const QColor& to, double amount)
{
    const double keep = 1.0 - amount;
    return QColor::fromRgbF(static_cast<float>(from.redF() * keep + to.redF() * amount),
                            static_cast<float>(from.greenF() * keep + to.greenF() * amount),
                            static_cast<float>(from.blueF() * keep + to.blueF() * amount));
}

QFont pictureFont(int pixels, bool bold)
{
    QFont font = captionFont(9, bold);
    // Setting a pixel size replaces the point size, so the 9 above never shows.
    font.setPixelSize(pixels);
    return font;
}

namespace {

// The colour of one ring of a frame: ring 1 lies against the control, ring
// `rings` is the outline; the lit sides are the top and the left.
QColor ringColour(int ring, int rings, bool lit)
{
    if (ring == rings)
        return colour(Colour::Navy);
    if (ring == 1)
        return mix(colour(Colour::Navy), colour(Colour::GreyDark), 0.35);
    // Goes from 0 at ring 2 to 1 just inside the outline: of 5 rings, rings 2, 3 and 4 give 0, 0.5
    // and 1. With 3 rings the one bevel ring would divide by zero, so it takes 0.5.
    const double outward = rings > 3 ? double(ring - 2) / double(rings - 3) : 0.5;
    if (lit)
        return mix(colour(Colour::Blue), colour(Colour::SkyBlue), 0.25 + 0.6 * outward);
    return mix(colour(Colour::Blue), colour(Colour::DeepBlue), 0.45 + 0.45 * outward);
}

// How dark the shadow is at a pixel outside the frame's outer rectangle, 0 to 1.
double shadowStrength(int x, int y, const QRect& outer, const FrameShape& shape)
{
    if (shape.shadow <= 0)
        return 0.0;
    // right() and bottom() are the frame's last column and row, so the first pixel beyond has a
    // distance of 1.
    const int dx = x - outer.right();
    const int dy = y - outer.bottom();
    double distance = 0.0;
    double fade = 1.0;
    if (dx > 0 && dy > 0) {
        distance = std::sqrt(double(dx * dx + dy * dy));
    } else if (dx > 0) {
        distance = dx;
        // The shadow fades in beside the top ring, so it is full from the control's top on.
        fade = std::clamp(double(y - outer.top()) / shape.ring, 0.0, 1.0);
    } else if (dy > 0) {
        distance = dy;
        // The same along the bottom: with 5 rings, 0 at the frame's left edge, 0.4 two pixels
        // further, 1 from the control's left side on.
        fade = std::clamp(double(x - outer.left()) / shape.ring, 0.0, 1.0);
    } else {
        return 0.0;
    }
    if (distance > shape.shadow)
        return 0.0;
    // Squaring makes the shadow thin out softly: with a shadow of 8, distance 1 gives 1, distance
    // 5 gives 0.25 and distance 8 about 0.016.
    const double falloff = 1.0 - (distance - 1.0) / shape.shadow;
    return falloff * falloff * fade;
}

} // namespace

void paintToolbarTile(QPainter& painter, const QRect& area)
{
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0.0, QColor(0x58, 0x89, 0xbe));
    band.setColorAt(0.48, QColor(0x31, 0x61, 0x95));
    band.setColorAt(0.52, QColor(0x2a, 0x56, 0x87));
    band.setColorAt(1.0, QColor(0x1d, 0x3f, 0x69));
    painter.fillRect(area, band);
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), QColor(0xa4, 0xc3, 0xe4));
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), QColor(0x12, 0x29, 0x47));
}

void paintDialogBackground(QPainter& painter, const QRect& area, int titleBandHeight, int buttonBandTop)
{
    painter.save();
    QLinearGradient body(area.topLeft(), area.bottomLeft());
    body.setColorAt(0.0, colour(Colour::Paper));
    body.setColorAt(1.0, colour(Colour::Mist));
    painter.fillRect(area, body);

    const QRect title(area.left(), area.top(), area.width(), titleBandHeight);
    QLinearGradient band(title.topLeft(), title.bottomLeft());
    band.setColorAt(0.0, QColor(0x4a, 0x7d, 0xb3));
    band.setColorAt(0.5, QColor(0x2f, 0x5e, 0x92));
    band.setColorAt(1.0, colour(Colour::DeepBlue));
    painter.fillRect(title, band);
    painter.fillRect(QRect(title.left(), title.top() + 1, title.width(), 1), QColor(0x9b, 0xbd, 0xe1));
    painter.fillRect(QRect(title.left(), title.bottom(), title.width(), 1), colour(Colour::Navy));

    // `buttonBandTop` is a row in the painter's coordinates, not an offset into `area`. bottom()
    // is the last row inside, hence the + 1; a top of area.bottom() + 1 gives a band of height 0.
    const QRect buttons(area.left(), buttonBandTop, area.width(), area.bottom() - buttonBandTop + 1);
    QLinearGradient shelf(buttons.topLeft(), buttons.bottomLeft());
    shelf.setColorAt(0.0, QColor(0xe6, 0xec, 0xf2));
    shelf.setColorAt(1.0, QColor(0xd0, 0xd9, 0xe3));
    painter.fillRect(buttons, shelf);
    painter.fillRect(QRect(buttons.left(), buttons.top(), buttons.width(), 1), colour(Colour::GreyLight));
    painter.fillRect(QRect(buttons.left(), buttons.top() + 1, buttons.width(), 1), colour(Colour::Paper));

    painter.setPen(colour(Colour::Navy));
    painter.setBrush(Qt::NoBrush);
    // Drawn last, since the bands reach the sides of `area` and would cover it. A one-pixel
    // drawRect spans one pixel more than its rectangle each way, hence the -1.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

void paintButton(QPainter& painter, const QRect& area, const QString& caption, ButtonTone tone)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A one-pixel pen is centred on its path, so the half pixel keeps the smoothed outline on
    // whole pixels: for columns 0 to 99 it runs along 0.5 and 99.5.
    const QRectF outline = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outline, 4, 4);

    const bool primary = tone == ButtonTone::Primary;
    QLinearGradient face(outline.topLeft(), outline.bottomLeft());
    face.setColorAt(0.0, primary ? QColor(0x63, 0x97, 0xcd) : QColor(0xfb, 0xfc, 0xfd));
    face.setColorAt(0.5, primary ? QColor(0x3c, 0x70, 0xa8) : QColor(0xe4, 0xe9, 0xee));
    face.setColorAt(1.0, primary ? QColor(0x27, 0x54, 0x86) : QColor(0xc8, 0xd1, 0xdb));
    painter.fillPath(shape, face);

    QPainterPath gleam;
    gleam.addRoundedRect(outline.adjusted(1, 1, -1, -1), 3, 3);
    painter.setPen(QPen(QColor(255, 255, 255, primary ? 70 : 160), 1));
    painter.drawPath(gleam);
    painter.setPen(QPen(primary ? colour(Colour::Navy) : colour(Colour::GreyDark), 1));
    painter.drawPath(shape);

    painter.setFont(pictureFont(12, true));
    if (primary) {
        // A translucent dark copy one pixel lower, painted first so that the light caption lies
        // over it.
        painter.setPen(QColor(0x10, 0x25, 0x40, 150));
        painter.drawText(QRectF(area).translated(0, 1), Qt::AlignCenter, caption);
    }
    painter.setPen(primary ? colour(Colour::Paper) : colour(Colour::Ink));
    painter.drawText(QRectF(area), Qt::AlignCenter, caption);
    painter.restore();
}

// Writes every pixel of the canvas, so whatever it held before is lost; `control` is in the
// canvas's own coordinates.
void paintFrame(QImage& canvas, const QRect& control, const FrameShape& shape)
{
    const QColor surface = colour(Colour::Surface);
    const QColor shadow = colour(Colour::Shadow);
    const QColor hidden = colour(Colour::Mist);
    const QRect outer = control.adjusted(-shape.ring, -shape.ring, shape.ring, shape.ring);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            QColor pixel;
            if (control.contains(x, y)) {
                pixel = hidden; // under the control itself
            } else if (outer.contains(x, y)) {
                // Each distance is positive only beyond its side, and the largest is the ring
                // number. With the control in columns and rows 10 to 19, pixel (7, 12) gives 3,
                // -2, -12 and -7: ring 3, on the lit side.
                const int fromLeft = control.left() - x;
                const int fromTop = control.top() - y;
                const int fromRight = x - control.right();
                const int fromBottom = y - control.bottom();
                const int litDepth = std::max(fromLeft, fromTop);
                const int darkDepth = std::max(fromRight, fromBottom);
                // Equal depths count as lit, which settles the diagonals of the top right and
                // bottom left corners.
                pixel = ringColour(std::max(litDepth, darkDepth), shape.ring, litDepth >= darkDepth);
            } else {
                pixel = mix(surface, shadow, 0.45 * shadowStrength(x, y, outer, shape));
            }
            canvas.setPixelColor(x, y, pixel);
        }
    }
}

void paintFocusMark(QPainter& painter, const QRect& area)
{
    // Holds one colour per line: a wider kFocusMarkWidth needs more entries here, or the extra
    // lines get an invalid QColor.
    const QColor lines[kFocusMarkWidth] = {colour(Colour::Blue), colour(Colour::SkyBlue)};
    for (int line = 0; line < kFocusMarkWidth; ++line) {
        const QRect ring = area.adjusted(line, line, -line, -line);
        if (ring.isEmpty())
            return;
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), lines[line]);
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), lines[line]);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), lines[line]);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), lines[line]);
    }
}

void paintPictureCaption(QPainter& painter, const QRect& area, const QString& text, const QColor& ink, bool bold,
                         int pixels)
{
    painter.setFont(pictureFont(pixels, bold));
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void paintSunkenEdge(QPainter& painter, const QRect& inner)
{
    // The dark lines fall one pixel outside `inner`, the light ones on its own last column and
    // row, so a background goes in before the edge.
    const QRect edge = inner.adjusted(-1, -1, 0, 0);
    painter.setPen(colour(Colour::Grey));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(colour(Colour::Paper));
    painter.drawLine(edge.bottomLeft() + QPoint(1, 0), edge.bottomRight());
    painter.drawLine(edge.topRight() + QPoint(0, 1), edge.bottomRight());
}

void paintTitledDialog(QPainter& painter, const QRect& area, const QString& title, int titleBandHeight,
                       int buttonBandTop, int titleLeft)
{
    paintDialogBackground(painter, area, titleBandHeight, buttonBandTop);
    // Placed from the painter's origin rather than the corner of `area`, so title and band agree
    // when `area` starts at 0, 0. 12 pixels stay free at the right.
    paintPictureCaption(painter, QRect(titleLeft, 0, area.width() - titleLeft - 12, titleBandHeight), title,
                        colour(Colour::Paper), true, 13);
}

void paintPaneHeader(QPainter& painter, const QRect& area, const QString& caption)
{
    // A title band as high as the area and a button band starting below it leave just the blue
    // band and its outline.
    paintDialogBackground(painter, area, area.height(), area.bottom() + 1);
    painter.save();
    painter.setFont(captionFont(11, true));
    painter.setPen(colour(Colour::Paper));
    painter.drawText(area.adjusted(12, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
}

void paintField(QPainter& painter, const QRect& control)
{
    painter.fillRect(control, colour(Colour::Paper));
    paintSunkenEdge(painter, control);
}

void paintFieldCaption(QPainter& painter, const QRect& field, int captionLeft, const QString& text)
{
    // Ends 6 pixels before the field: a field at 120 with `captionLeft` 12 leaves 102 pixels,
    // columns 12 to 113.
    paintPictureCaption(painter, QRect(captionLeft, field.top(), field.left() - captionLeft - 6, field.height()), text,
                        colour(Colour::Ink), false, 12);
}

// --- The faces of the dialogs ----------------------------------------------------

FaceItem field(const QRect& area)
{
    return {FaceItem::Kind::Field, area, {}};
}

FaceItem captionAbove(const QRect& control, const QString& text)
{
    return {FaceItem::Kind::CaptionAbove, control, text};
}

FaceItem fieldCaption(const QRect& field, int captionLeft, const QString& text)
{
    // The values follow the order of FaceItem's members, so the unused tone must be given to reach
    // `captionLeft`.
    return {FaceItem::Kind::FieldCaption, field, text, ButtonTone::Secondary, captionLeft};
}

FaceItem heading(const QRect& area, const QString& text)
{
    return {FaceItem::Kind::Heading, area, text};
}

FaceItem checkCaption(const QRect& box, const QString& text)
{
    return {FaceItem::Kind::CheckCaption, box, text};
}

FaceItem barTrough(const QRect& bar, const QString& caption)
{
    return {FaceItem::Kind::BarTrough, bar, caption};
}

FaceItem listFrame(const QRect& list)
{
    return {FaceItem::Kind::ListFrame, list, {}};
}

FaceItem button(const QRect& area, const QString& caption, ButtonTone tone)
{
    return {FaceItem::Kind::Button, area, caption, tone};
}

FaceItem primaryButton(const QRect& area, const QString& caption)
{
    return button(area, caption, ButtonTone::Primary);
}

namespace {

void paintFaceItem(QPainter& painter, const FaceItem& item)
{
    const QRect& area = item.area;
    switch (item.kind) {
    case FaceItem::Kind::Field:
        paintField(painter, area);
        break;
    case FaceItem::Kind::CaptionAbove:
        // 16 rows high, starting 18 above: for a control at row 60, rows 42 to 57. The extra 80
        // lets a caption outrun a narrow control.
        paintPictureCaption(painter, QRect(area.left(), area.top() - 18, area.width() + 80, 16), item.text,
                            colour(Colour::DeepBlue), true, 12);
        break;
    case FaceItem::Kind::FieldCaption:
        paintFieldCaption(painter, area, item.captionLeft, item.text);
        break;
    case FaceItem::Kind::Heading:
        paintPictureCaption(painter, area, item.text, colour(Colour::DeepBlue), true, 12);
        break;
    case FaceItem::Kind::CheckCaption:
        // right() is the box's last column, so + 9 leaves 8 pixels free; two more rows above and
        // below keep the text centred on the box.
        paintPictureCaption(painter, QRect(area.right() + 9, area.top() - 2, 260, area.height() + 4), item.text,
                            colour(Colour::Ink), false, 12);
        break;
    case FaceItem::Kind::BarTrough: {
        paintPictureCaption(painter, QRect(area.left(), area.top() - 18, area.width(), 16), item.text,
                            colour(Colour::DeepBlue), true, 12);
        QLinearGradient trough(area.topLeft(), area.bottomLeft());
        trough.setColorAt(0.0, colour(Colour::GreyLight));
        trough.setColorAt(1.0, colour(Colour::Mist));
        painter.fillRect(area, trough);
        paintSunkenEdge(painter, area);
        break;
    }
    case FaceItem::Kind::ListFrame:
        painter.setPen(colour(Colour::GreyDark));
        // The lines of drawRect span one pixel more than the rectangle, so the frame clears the
        // list on all sides: for columns 10 to 19 they stand at 9 and 20.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
        break;
    case FaceItem::Kind::Button:
        paintButton(painter, area, item.text, item.tone);
        break;
    }
}

// Where the title starts: after a button that sits at the left of the title
// band (a close box), so that the button never covers the title's letters.
int titleLeftOf(const DialogFace& face)
{
    // Moves right past each button found, in list order. A button in columns 6 to 23 starts before
    // 12 and gives 23 + 1 + 6 = 30; one listed later that starts before 30 pushes the title on
    // again.
    int left = kTitleLeft;
    for (const FaceItem& item : face.items)
        if (item.kind == FaceItem::Kind::Button && item.area.top() < face.titleBandHeight && item.area.left() < left)
            left = std::max(left, item.area.right() + 1 + kTitleLeft / 2);
    return left;
}

} // namespace

void paintFaceItems(QPainter& painter, const QList<FaceItem>& items)
{
    for (const FaceItem& item : items)
        paintFaceItem(painter, item);
}

void paintDialogFace(QPainter& painter, const QRect& area, const DialogFace& face)
{
    painter.save();
    // A band top of 0 becomes the row below the area, so the button band has no height.
    paintTitledDialog(painter, area, face.title, face.titleBandHeight,
                      face.buttonBandTop > 0 ? face.buttonBandTop : area.bottom() + 1, titleLeftOf(face));
    paintFaceItems(painter, face.items);
    painter.restore();
}

} // namespace platform::ui::skin
