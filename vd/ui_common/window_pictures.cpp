/*
 * Draws the pictures of the common dialogs in two ways. Some functions return a finished QPixmap:
 * they start from a transparent one, paint it through small shared helpers and hand it back. The
 * named pictures are instead entries of a table, each a pixel size with a painting function, which
 * addPictures gives to the platform's skin catalogue and picture uses for a lookup by name. Later
 * strokes cover earlier ones, so grounds are painted before the frames and texts that lie on them.
 */
#include "vd/ui_common/window_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace vd::window_pictures {

namespace {

using platform::ui::skin::Colour;
using platform::ui::skin::colour;

// Fills `area` with colours that change from its top to its bottom.
void fillDownwards(QPainter& painter, const QRect& area, std::initializer_list<QGradientStop> stops)
{
    // QRect's bottom is its last row, top + height - 1, so the stop at 1.0 falls on the last row
    // painted and not beyond it.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const QGradientStop& stop : stops)
        gradient.setColorAt(stop.first, stop.second);
    painter.fillRect(area, gradient);
}

QPixmap blank(QSize size)
{
    QPixmap picture(size);
    // A new QPixmap has undefined content. Clearing it first keeps whatever the painting leaves
    // uncovered transparent.
    picture.fill(Qt::transparent);
    return picture;
}

// A light body with a navy outline, the ground of every window here.
void paintBody(QPainter& painter, const QRect& area)
{
    fillDownwards(painter, area, {{0.0, colour(Colour::Paper)}, {1.0, colour(Colour::Mist)}});
    painter.setPen(colour(Colour::Navy));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height. For an area 100
    // pixels wide the rectangle is made 99 wide, so its lines fall on columns 0 and 99 and the
    // right and bottom edges are not clipped.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// A one-pixel frame just outside `control`.
void paintControlFrame(QPainter& painter, const QRect& control)
{
    painter.setPen(colour(Colour::GreyDark));
    painter.setBrush(Qt::NoBrush);
    // Only the top left corner moves, because the outline already falls one pixel past the right
    // and bottom. A control on columns 10 to 59 gets its lines on columns 9 and 60, so the control
    // does not cover them.
    painter.drawRect(control.adjusted(-1, -1, 0, 0));
}

void paintCaption(QPainter& painter, const QRect& area, const QString& text, Colour ink, bool bold, int pixels)
{
    QFont font = platform::ui::skin::captionFont(9, bold);
    // Replaces the size given to captionFont above; only the font's other properties are kept from
    // there.
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(colour(ink));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

QPixmap button(const QString& caption, bool primary, QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    platform::ui::skin::paintButton(painter, picture.rect(), caption,
                                    primary ? platform::ui::skin::ButtonTone::Primary
                                            : platform::ui::skin::ButtonTone::Secondary);
    return picture;
}

QPixmap exceptionListSurface(QSize size, const QRect& grid)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    // The body fills the whole picture, so it has to come before the grid's frame.
    paintBody(painter, picture.rect());
    paintControlFrame(painter, grid);
    return picture;
}

QPixmap buttonShelf(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    const QRect area = picture.rect();
    fillDownwards(painter, area, {{0.0, QColor(0xe6, 0xec, 0xf2)}, {1.0, QColor(0xd0, 0xd9, 0xe3)}});
    // A grey row over a light one makes the edge between the list and the shelf. The outline is
    // drawn after both so that its sides run unbroken through these two rows. It has no top line,
    // since the shelf carries on from the window above.
    painter.fillRect(QRect(0, 0, area.width(), 1), colour(Colour::GreyLight));
    painter.fillRect(QRect(0, 1, area.width(), 1), colour(Colour::Paper));
    // The window's outline continues along the shelf.
    painter.setPen(colour(Colour::Navy));
    painter.drawLine(0, 0, 0, area.bottom());
    painter.drawLine(area.right(), 0, area.right(), area.bottom());
    painter.drawLine(0, area.bottom(), area.right(), area.bottom());
    return picture;
}

QPixmap columnChooserBackground(const ChooserLayout& layout)
{
    QPixmap picture = blank(QSize(497, 377));
    QPainter painter(&picture);
    const QRect area = picture.rect();
    platform::ui::skin::paintDialogBackground(painter, area, 30, layout.buttonBandTop);
    paintCaption(painter, QRect(12, 0, 400, 30), QStringLiteral("Column Arrangement"), Colour::Paper, true, 13);
    // Both captions take their height from hiddenList, so the two lists are expected to start on
    // the same row. With a top of 60 the captions fill rows 38 to 55 and the frames' upper lines
    // lie on row 59.
    const int captionTop = layout.hiddenList.top() - 22;
    paintCaption(painter, QRect(layout.hiddenList.left(), captionTop, layout.hiddenList.width(), 18),
                 QStringLiteral("Hidden columns"), Colour::DeepBlue, true, 12);
    paintCaption(painter, QRect(layout.shownList.left(), captionTop, layout.shownList.width(), 18),
                 QStringLiteral("Shown columns"), Colour::DeepBlue, true, 12);
    paintControlFrame(painter, layout.hiddenList);
    paintControlFrame(painter, layout.shownList);
    return picture;
}

QPixmap processingBackground(QSize size, const QRect& bar)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    paintBody(painter, picture.rect());
    // The caption fills the space above the bar, which must therefore start below row 6. With the
    // bar at row 30 the text has rows 4 to 27, row 28 stays free and the frame's line is on row
    // 29.
    paintCaption(painter, QRect(bar.left(), 4, bar.width(), bar.top() - 6), QStringLiteral("Processing..."),
                 Colour::DeepBlue, true, 12);
    paintControlFrame(painter, bar);
    return picture;
}

QPixmap emptyBar(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    fillDownwards(painter, picture.rect(), {{0.0, colour(Colour::GreyLight)}, {1.0, colour(Colour::Mist)}});
    return picture;
}

QPixmap filledBar(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    fillDownwards(painter, picture.rect(),
                  {{0.0, QColor(0x63, 0x97, 0xcd)}, {0.5, colour(Colour::Blue)}, {1.0, colour(Colour::DeepBlue)}});
    // A half-transparent white row over the gradient gives the bar a lit upper edge.
    painter.fillRect(QRect(0, 0, size.width(), 1), QColor(255, 255, 255, 90));
    return picture;
}

QPixmap workingPicture(QSize size)
{
    QPixmap picture = blank(size);
    QPainter painter(&picture);
    const QRect area = picture.rect();
    fillDownwards(painter, area,
                  {{0.0, QColor(0x4a, 0x7d, 0xb3)}, {0.5, QColor(0x2f, 0x5e, 0x92)}, {1.0, colour(Colour::DeepBlue)}});
    painter.setPen(colour(Colour::Navy));
    // Drawn before antialiasing is switched on, so the outline stays one sharp pixel wide. The new
    // painter has no brush yet, so the gradient inside is left as it is.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // An hourglass of two triangles before the caption.
    painter.setRenderHint(QPainter::Antialiasing);
    // Kept as a real number so that an odd height is halved exactly: 41 gives 20.5. The two
    // triangles meet at column 18 on this line and reach 8 pixels above and below it; the caption
    // starts at column 34, clear of them.
    const qreal middle = area.height() / 2.0;
    QPainterPath glass;
    glass.moveTo(12, middle - 8);
    glass.lineTo(24, middle - 8);
    glass.lineTo(18, middle);
    glass.closeSubpath();
    glass.moveTo(18, middle);
    glass.lineTo(24, middle + 8);
    glass.lineTo(12, middle + 8);
    glass.closeSubpath();
    painter.setPen(QPen(colour(Colour::Paper), 1.2));
    painter.setBrush(colour(Colour::SkyBlue));
    painter.drawPath(glass);
    paintCaption(painter, area.adjusted(34, 0, 0, 0), QStringLiteral("Working, please wait..."), Colour::Paper, true,
                 13);
    return picture;
}

// --- The named pictures of the common dialogs ---------------------------------

namespace {

using namespace platform::ui::skin;

// The splash window's and the about box's picture: the product's name over a
// blue field with a faint price line, and a strip at the foot for a status
// line (splash) or the version and a close button (about).
void paintProductPicture(QPainter& painter, const QRect& area, const QString& subtitle)
{
    // The painter belongs to the caller, so the hints, pen, brush and font changed below are put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient field(area.topLeft(), area.bottomRight());
    field.setColorAt(0.0, QColor(0x2f, 0x5e, 0x92));
    field.setColorAt(1.0, colour(Colour::Navy));
    painter.fillRect(area, field);

    // A faint rising price line across the field.
    QPainterPath line;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double x = area.left() + area.width() * i / double(steps);
        // The factor (i * 7) % 5 - 2 runs through -2, 0, 2, -1, 1 and repeats, which shifts the
        // points by up to 5% of the height without random numbers, so the picture is the same each
        // time. The trend climbs from 72% to 32% of the height, y growing downwards. In an area
        // 250 high starting at row 0, the first point is at 180 - 12.5 = 167.5 and the last at 80
        // + 6.25 = 86.25.
        const double wave = ((i * 7) % 5 - 2) * area.height() * 0.025;
        const double y = area.top() + area.height() * (0.72 - 0.4 * i / steps) + wave;
        i == 0 ? line.moveTo(x, y) : line.lineTo(x, y);
    }
    painter.setPen(QPen(QColor(0x9b, 0xbd, 0xe1, 90), 2.0));
    painter.drawPath(line);

    const int strip = area.height() / 6;
    // The + 1 makes the strip end exactly on the area's last row: for a height of 250 it is 41
    // rows high and covers rows 209 to 249.
    const QRect foot(area.left(), area.bottom() - strip + 1, area.width(), strip);
    painter.fillRect(foot, QColor(0xe6, 0xec, 0xf2));
    painter.fillRect(QRect(foot.left(), foot.top(), foot.width(), 1), colour(Colour::SkyBlue));

    painter.setPen(colour(Colour::Paper));
    painter.setFont(captionFont(area.height() / 10.0, true));
    // The title sits at the bottom of its box and the subtitle at the top of the next, so the two
    // stay close together at any picture size. For a height of 250 the title has rows 41 to 123
    // and the subtitle starts at row 127.
    const QRect titleArea(area.left(), area.top() + area.height() / 6, area.width(), area.height() / 3);
    painter.drawText(titleArea, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Vendrel"));
    painter.setPen(QColor(0xc8, 0xd9, 0xec));
    painter.setFont(captionFont(area.height() / 26.0, false));
    const QRect subtitleArea(area.left(), titleArea.bottom() + 4, area.width(), area.height() / 8);
    painter.drawText(subtitleArea, Qt::AlignHCenter | Qt::AlignTop, subtitle);

    painter.setPen(colour(Colour::Navy));
    painter.setBrush(Qt::NoBrush);
    // With antialiasing on, a line on whole coordinates would blur over two pixels. The half-pixel
    // inset puts the pen on pixel centres.
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

// The header of the name input box (207 x 73 pixels): a title band with
// `caption` and the close mark at the top left, a prompt, a sunken frame for
// the text box and the OK button at the right. The box's labels and text box
// lie over the places given here, in pixels.
struct InputBoxLayout {
    QRect closeMark{8, 8, 17, 9};
    QRect textBox{9, 47, 157, 15};
    QRect okButton{176, 40, 25, 25};
};
void paintInputBoxHeader(QPainter& painter, const QRect& area, const QString& caption)
{
    // The layout's places count from 0, 0 and not from the corner of area, so area is expected to
    // start there.
    const InputBoxLayout layout;
    constexpr int titleBand = 27;
    // The band of the buttons is placed just past the last row, at 73 for a header 73 pixels high,
    // so none of it shows.
    paintDialogBackground(painter, area, titleBand, area.bottom() + 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The close mark: a small pill with a cross, on the title band.
    const QRectF mark = QRectF(layout.closeMark).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0x9b, 0xbd, 0xe1), 1));
    painter.setBrush(colour(Colour::Navy));
    painter.drawRoundedRect(mark, 3, 3);
    // For the mark at 8, 8 of 17 x 9 pixels the centre is 16.5, 12.5. The arms reach 2.2 pixels
    // each way, which keeps the cross inside the pill's height of 8.
    const QPointF centre = mark.center();
    painter.setPen(QPen(colour(Colour::Paper), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-2.2, -2.2), centre + QPointF(2.2, 2.2));
    painter.drawLine(centre + QPointF(-2.2, 2.2), centre + QPointF(2.2, -2.2));

    painter.setFont(pictureFont(12, true));
    painter.setPen(colour(Colour::Paper));
    // The mark ends on column 24, so in a header 207 wide the title runs from column 33 to 203 and
    // leaves three columns free at the right.
    const QRect title(layout.closeMark.right() + 9, area.top(), area.width() - layout.closeMark.right() - 12,
                      titleBand);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, caption);

    painter.setFont(pictureFont(11, false));
    painter.setPen(colour(Colour::GreyDark));
    painter.drawText(QRect(layout.textBox.left(), titleBand + 2, layout.textBox.width(), 16),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Name:"));

    // The sunken frame just outside the text box.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The frame's lines fall on columns 7 and 166 and rows 45 and 62, around a text box on columns
    // 9 to 165 and rows 47 to 61. The light fill below takes just the space between these lines,
    // so it does not paint over them.
    const QRect frame = layout.textBox.adjusted(-2, -2, 1, 1);
    painter.setPen(colour(Colour::GreyDark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    // Dark lines above and at the left with light ones below and at the right make the frame look
    // sunken. The light pair comes second and so takes the two shared corners.
    painter.setPen(colour(Colour::Paper));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.fillRect(layout.textBox.adjusted(-1, -1, 0, 0), colour(Colour::Paper));
    painter.restore();

    paintButton(painter, layout.okButton, QStringLiteral("OK"), ButtonTone::Primary);
}

// The symbol information window's background (296 x 320 pixels): a title
// band with its caption, a sunken frame around the list and, on a shelf at
// the bottom, its round picture buttons with their one-character captions.
struct InfoWindowLayout {
    QRect list{8, 35, 280, 245};
    QRect wizardButton{192, 288, 25, 25};
    QRect helpButton{232, 288, 25, 25};
    QRect okButton{264, 288, 25, 25};
};
void paintInfoWindowBackground(QPainter& painter, const QRect& area)
{
    const InfoWindowLayout layout;
    constexpr int titleBand = 27;
    // The list ends on row 279, so the shelf starts at 283 and the buttons, from row 288 to 312,
    // lie wholly on it.
    const int shelfTop = layout.list.bottom() + 4;
    paintDialogBackground(painter, area, titleBand, shelfTop);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(pictureFont(12, true));
    painter.setPen(colour(Colour::Paper));
    painter.drawText(QRect(10, area.top(), area.width() - 20, titleBand), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Quick Information"));
    const QRect frame = layout.list.adjusted(-1, -1, 0, 0);
    painter.setPen(colour(Colour::GreyDark));
    painter.drawRect(frame);
    painter.restore();

    paintButton(painter, layout.wizardButton, QStringLiteral("W"), ButtonTone::Secondary);
    paintButton(painter, layout.helpButton, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, layout.okButton, QStringLiteral("OK"), ButtonTone::Primary);
}

platform::ui::SkinPictureSource dialogButton(const QString& caption, ButtonTone tone)
{
    // The caption and tone are captured by copy, because the painting function is run after this
    // call has returned.
    return {QSize(67, 27), [caption, tone](QPainter& painter, const QRect& area) {
                paintButton(painter, area, caption, tone);
            }};
}

platform::ui::SkinPictureSource inputBoxHeader(const QString& caption)
{
    return {QSize(207, 73), [caption](QPainter& painter, const QRect& area) {
                paintInputBoxHeader(painter, area, caption);
            }};
}

// Building the table paints nothing; it only pairs each name with a size and a painting function.
// The sizes are in pixels at 15 twips each: 6045 x 3750 twips make 403 x 250. The message box's
// shelf starts at row 93, six above its buttons, which are 27 high and so end on row 125 of 128.
platform::ui::SkinPictureTable commonDialogPictures()
{
    return {
        // The splash window (6045 x 3750 twips) and the about box (4680 x 3240 twips).
        {QStringLiteral("SPLASH"),
         {QSize(403, 250),
          [](QPainter& painter, const QRect& area) {
              paintProductPicture(painter, area, QStringLiteral("Portfolio, charting and market data"));
          }}},
        {QStringLiteral("ABOUT"),
         {QSize(312, 216),
          [](QPainter& painter, const QRect& area) {
              paintProductPicture(painter, area, QStringLiteral("Pemrick Solutions"));
          }}},
        // The message box: its background (title band over lblTitle, button
        // shelf under the buttons' row at pixel 99) and its four buttons.
        {QStringLiteral("MSGBOX_BACKGROUND"),
         {QSize(296, 128), [](QPainter& painter, const QRect& area) { paintDialogBackground(painter, area, 30, 93); }}},
        {QStringLiteral("MSGBOX_OK"), dialogButton(QStringLiteral("OK"), ButtonTone::Primary)},
        {QStringLiteral("MSGBOX_YES"), dialogButton(QStringLiteral("Yes"), ButtonTone::Primary)},
        {QStringLiteral("MSGBOX_NO"), dialogButton(QStringLiteral("No"), ButtonTone::Secondary)},
        {QStringLiteral("MSGBOX_CANCEL"), dialogButton(QStringLiteral("Cancel"), ButtonTone::Secondary)},
        // The headers of the name input box, one for each purpose.
        {QStringLiteral("INPUTBOX_RENAMEPORTFOLIO"), inputBoxHeader(QStringLiteral("Rename Portfolio"))},
        {QStringLiteral("INPUTBOX_ADDWATCHLIST"), inputBoxHeader(QStringLiteral("New Watch List"))},
        {QStringLiteral("INPUTBOX_RENAMEWATCHLIST"), inputBoxHeader(QStringLiteral("Rename Watch List"))},
        {QStringLiteral("INPUTBOX_ADDFILTER"), inputBoxHeader(QStringLiteral("Save Filter Set"))},
        {QStringLiteral("INPUTBOX_RENAMEFILTER"), inputBoxHeader(QStringLiteral("Rename Filter Set"))},
        {QStringLiteral("INPUTBOX_ADDCHARTSET"), inputBoxHeader(QStringLiteral("Save Chart Set"))},
        {QStringLiteral("INPUTBOX_RENAMECHARTSET"), inputBoxHeader(QStringLiteral("Rename Chart Set"))},
        // The symbol information window.
        {QStringLiteral("INFO_BACKGROUND"), {QSize(296, 320), paintInfoWindowBackground}},
    };
}

} // namespace

void paintColumnControl(QPainter& painter, const QRect& area)
{
    painter.save();
    QLinearGradient face(area.topLeft(), area.bottomLeft());
    face.setColorAt(0.0, colour(Colour::Paper));
    face.setColorAt(1.0, colour(Colour::SkyBlue));
    painter.fillRect(area, face);
    painter.setPen(colour(Colour::Navy));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // In the 17 x 17 button this gives a rectangle at 3, 4 of 10 x 9 pixels, whose outline covers
    // columns 3 to 13. The header bar is therefore made one pixel wider than the rectangle, to
    // reach the right line.
    const QRect table = area.adjusted(3, 4, -4, -4);
    painter.fillRect(QRect(table.left(), table.top(), table.width() + 1, 2), colour(Colour::DeepBlue));
    painter.drawRect(table);
    for (int k = 1; k < 3; ++k) {
        // Whole-number division puts the two dividers on columns 3 + 10 / 3 = 6 and 3 + 20 / 3 =
        // 9.
        const int x = table.left() + k * table.width() / 3;
        painter.drawLine(x, table.top(), x, table.bottom());
    }
    painter.restore();
}

void addPictures()
{
    platform::ui::addSkinPictures(commonDialogPictures());
}

QPixmap picture(const QString& name)
{
    // The function itself is passed and not its result, so the table is built only if skinPicture
    // calls it.
    return platform::ui::skinPicture(name, &commonDialogPictures);
}

} // namespace vd::window_pictures
