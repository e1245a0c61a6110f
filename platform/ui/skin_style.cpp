#include "platform/ui/skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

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
    // The faces the program names that this system may lack.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {

QColor mix(const QColor& from, const QColor& to, double amount)
{
    const double keep = 1.0 - amount;
    return QColor::fromRgbF(static_cast<float>(from.redF() * keep + to.redF() * amount),
                            static_cast<float>(from.greenF() * keep + to.greenF() * amount),
                            static_cast<float>(from.blueF() * keep + to.blueF() * amount));
}

// Captions in pictures are sized in pixels, so a picture looks the same
// whatever the resolution of the screen.
QFont pictureFont(int pixels, bool bold)
{
    QFont font = captionFont(9, bold);
    font.setPixelSize(pixels);
    return font;
}

// The colour of one ring of a frame: ring 1 lies against the control, ring
// `rings` is the outline; the lit sides are the top and the left.
QColor ringColour(int ring, int rings, bool lit)
{
    if (ring == rings)
        return colour(Colour::Navy);
    if (ring == 1)
        return mix(colour(Colour::Navy), colour(Colour::GreyDark), 0.35);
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
        fade = std::clamp(double(x - outer.left()) / shape.ring, 0.0, 1.0);
    } else {
        return 0.0;
    }
    if (distance > shape.shadow)
        return 0.0;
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

namespace {

QColor panelFace(bool white) { return white ? QColor(0xf4, 0xf4, 0xf4) : colour(Colour::GreyLight); }
QColor panelInk(bool white) { return white ? colour(Colour::GreyDark) : colour(Colour::DeepBlue); }

// One small raised button with a mark drawn by `mark` in its middle.
template <typename Mark>
void paintPanelButton(QPainter& painter, const QRect& button, bool white, Mark mark)
{
    QLinearGradient face(button.topLeft(), button.bottomLeft());
    face.setColorAt(0.0, colour(Colour::Paper));
    face.setColorAt(1.0, panelFace(white).darker(115));
    painter.fillRect(button, face);
    painter.setPen(white ? colour(Colour::Grey) : colour(Colour::Navy));
    painter.drawRect(button.adjusted(0, 0, -1, -1));
    painter.setPen(colour(Colour::Paper));
    painter.drawLine(button.topLeft() + QPoint(1, 1), button.topRight() + QPoint(-2, 1));
    painter.setPen(panelInk(white));
    painter.setBrush(panelInk(white));
    mark(button.center());
}

} // namespace

void paintChartRangePanel(QPainter& painter, const QRect& area, bool leftSide, bool white)
{
    painter.save();
    painter.fillRect(area, white ? QColor(0xff, 0xff, 0xff) : colour(Colour::Surface));
    const int height = area.height() / 6;
    const int direction = leftSide ? -1 : 1;
    for (int i = 0; i < 6; ++i) {
        const QRect button(area.left(), area.top() + i * height, area.width(), height);
        const int kind = i / 2; // plus, minus, frame
        const bool two = i % 2 == 1;
        paintPanelButton(painter, button, white, [&](QPoint c) {
            if (kind == 0) {
                painter.drawLine(c + QPoint(-3, 0), c + QPoint(3, 0));
                painter.drawLine(c + QPoint(0, -3), c + QPoint(0, 3));
            } else if (kind == 1) {
                painter.drawLine(c + QPoint(-3, 0), c + QPoint(3, 0));
            } else {
                const QPoint tip = c + QPoint(3 * direction, 0);
                const QPolygon arrow{tip, c + QPoint(-2 * direction, -3), c + QPoint(-2 * direction, 3)};
                painter.drawPolygon(arrow);
            }
            if (two)
                painter.drawLine(c + QPoint(-5, 5), c + QPoint(5, 5));
        });
    }
    painter.restore();
}

void paintChartAxisPanel(QPainter& painter, const QRect& area, bool white)
{
    painter.save();
    const int height = area.height() / 2;
    for (int i = 0; i < 2; ++i) {
        const QRect button(area.left(), area.top() + i * height, area.width(), height);
        const int up = i == 0 ? -1 : 1;
        paintPanelButton(painter, button, white, [&](QPoint c) {
            painter.drawPolygon(QPolygon{c + QPoint(0, 3 * up), c + QPoint(-3, -2 * up), c + QPoint(3, -2 * up)});
        });
    }
    painter.restore();
}

namespace {

// A grey band of the design bar with a caption at its bottom left.
void paintDesignBand(QPainter& painter, const QRect& band, const QString& caption)
{
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    fill.setColorAt(0.0, colour(Colour::GreyLight));
    fill.setColorAt(1.0, colour(Colour::Grey));
    painter.fillRect(band, fill);
    painter.setPen(colour(Colour::Ink));
    painter.setFont(captionFont(8, true));
    painter.drawText(band.adjusted(6, 0, -4, -3), Qt::AlignLeft | Qt::AlignBottom, caption);
}

} // namespace

void paintChartDesignHeader(QPainter& painter, const QRect& area)
{
    painter.save();
    // "symbol" over the symbol box (pixels 24 to 45), "indicator" over the palette.
    paintDesignBand(painter, QRect(area.left(), area.top(), area.width(), 23), QStringLiteral("symbol"));
    painter.fillRect(QRect(area.left(), area.top() + 23, area.width(), 25), colour(Colour::GreyLight));
    paintDesignBand(painter, QRect(area.left(), area.top() + 48, area.width(), area.height() - 48),
                    QStringLiteral("indicator"));
    // The lookup button beside the symbol box: a magnifying glass.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour(Colour::Navy), 2));
    painter.drawEllipse(QRect(area.left() + 90, area.top() + 26, 11, 11));
    painter.drawLine(area.left() + 100, area.top() + 36, area.left() + 106, area.top() + 42);
    painter.restore();
}

void paintChartOscillatorHeader(QPainter& painter, const QRect& area)
{
    painter.save();
    paintDesignBand(painter, area, QStringLiteral("oscillator"));
    painter.restore();
}

void paintChartTrash(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.fillRect(area, colour(Colour::Grey));
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint centre = area.center();
    // A bin: lid, body and three ribs.
    painter.setPen(QPen(colour(Colour::Navy), 1.5));
    painter.setBrush(colour(Colour::PaleBlue));
    painter.drawRect(QRectF(centre.x() - 10, area.top() + 7, 20, 3));
    painter.drawLine(QPointF(centre.x() - 3, area.top() + 5), QPointF(centre.x() + 3, area.top() + 5));
    const QPolygonF body{QPointF(centre.x() - 9, area.top() + 11), QPointF(centre.x() + 9, area.top() + 11),
                         QPointF(centre.x() + 7, area.bottom() - 5), QPointF(centre.x() - 7, area.bottom() - 5)};
    painter.drawPolygon(body);
    for (int dx : {-4, 0, 4})
        painter.drawLine(QPointF(centre.x() + dx, area.top() + 14), QPointF(centre.x() + dx * 0.8, area.bottom() - 8));
    painter.restore();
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

    const QRect buttons(area.left(), buttonBandTop, area.width(), area.bottom() - buttonBandTop + 1);
    QLinearGradient shelf(buttons.topLeft(), buttons.bottomLeft());
    shelf.setColorAt(0.0, QColor(0xe6, 0xec, 0xf2));
    shelf.setColorAt(1.0, QColor(0xd0, 0xd9, 0xe3));
    painter.fillRect(buttons, shelf);
    painter.fillRect(QRect(buttons.left(), buttons.top(), buttons.width(), 1), colour(Colour::GreyLight));
    painter.fillRect(QRect(buttons.left(), buttons.top() + 1, buttons.width(), 1), colour(Colour::Paper));

    painter.setPen(colour(Colour::Navy));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

void paintProductPicture(QPainter& painter, const QRect& area, const QString& subtitle)
{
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
        const double wave = ((i * 7) % 5 - 2) * area.height() * 0.025;
        const double y = area.top() + area.height() * (0.72 - 0.4 * i / steps) + wave;
        i == 0 ? line.moveTo(x, y) : line.lineTo(x, y);
    }
    painter.setPen(QPen(QColor(0x9b, 0xbd, 0xe1, 90), 2.0));
    painter.drawPath(line);

    const int strip = area.height() / 6;
    const QRect foot(area.left(), area.bottom() - strip + 1, area.width(), strip);
    painter.fillRect(foot, QColor(0xe6, 0xec, 0xf2));
    painter.fillRect(QRect(foot.left(), foot.top(), foot.width(), 1), colour(Colour::SkyBlue));

    painter.setPen(colour(Colour::Paper));
    painter.setFont(captionFont(area.height() / 10.0, true));
    const QRect titleArea(area.left(), area.top() + area.height() / 6, area.width(), area.height() / 3);
    painter.drawText(titleArea, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Vendrel"));
    painter.setPen(QColor(0xc8, 0xd9, 0xec));
    painter.setFont(captionFont(area.height() / 26.0, false));
    const QRect subtitleArea(area.left(), titleArea.bottom() + 4, area.width(), area.height() / 8);
    painter.drawText(subtitleArea, Qt::AlignHCenter | Qt::AlignTop, subtitle);

    painter.setPen(colour(Colour::Navy));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void paintButton(QPainter& painter, const QRect& area, const QString& caption, ButtonTone tone)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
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
        painter.setPen(QColor(0x10, 0x25, 0x40, 150));
        painter.drawText(QRectF(area).translated(0, 1), Qt::AlignCenter, caption);
    }
    painter.setPen(primary ? colour(Colour::Paper) : colour(Colour::Ink));
    painter.drawText(QRectF(area), Qt::AlignCenter, caption);
    painter.restore();
}

void paintInputBoxHeader(QPainter& painter, const QRect& area, const QString& caption, const InputBoxLayout& layout)
{
    constexpr int titleBand = 27;
    paintDialogBackground(painter, area, titleBand, area.bottom() + 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The close mark: a small pill with a cross, on the title band.
    const QRectF mark = QRectF(layout.closeMark).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0x9b, 0xbd, 0xe1), 1));
    painter.setBrush(colour(Colour::Navy));
    painter.drawRoundedRect(mark, 3, 3);
    const QPointF centre = mark.center();
    painter.setPen(QPen(colour(Colour::Paper), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-2.2, -2.2), centre + QPointF(2.2, 2.2));
    painter.drawLine(centre + QPointF(-2.2, 2.2), centre + QPointF(2.2, -2.2));

    painter.setFont(pictureFont(12, true));
    painter.setPen(colour(Colour::Paper));
    const QRect title(layout.closeMark.right() + 9, area.top(), area.width() - layout.closeMark.right() - 12,
                      titleBand);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, caption);

    painter.setFont(pictureFont(11, false));
    painter.setPen(colour(Colour::GreyDark));
    painter.drawText(QRect(layout.textBox.left(), titleBand + 2, layout.textBox.width(), 16),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Name:"));

    // The sunken frame just outside the text box.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect frame = layout.textBox.adjusted(-2, -2, 1, 1);
    painter.setPen(colour(Colour::GreyDark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(colour(Colour::Paper));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.fillRect(layout.textBox.adjusted(-1, -1, 0, 0), colour(Colour::Paper));
    painter.restore();

    paintButton(painter, layout.okButton, QStringLiteral("OK"), ButtonTone::Primary);
}

void paintInfoWindowBackground(QPainter& painter, const QRect& area, const InfoWindowLayout& layout)
{
    constexpr int titleBand = 27;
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
                const int fromLeft = control.left() - x;
                const int fromTop = control.top() - y;
                const int fromRight = x - control.right();
                const int fromBottom = y - control.bottom();
                const int litDepth = std::max(fromLeft, fromTop);
                const int darkDepth = std::max(fromRight, fromBottom);
                pixel = ringColour(std::max(litDepth, darkDepth), shape.ring, litDepth >= darkDepth);
            } else {
                pixel = mix(surface, shadow, 0.45 * shadowStrength(x, y, outer, shape));
            }
            canvas.setPixelColor(x, y, pixel);
        }
    }
}

namespace {

void paintPictureCaption(QPainter& painter, const QRect& area, const QString& text, const QColor& ink, bool bold,
                         int pixels)
{
    painter.setFont(pictureFont(pixels, bold));
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The caption of a check box, to the right of its box.
void paintCheckCaption(QPainter& painter, const QRect& box, const QString& text)
{
    const QRect area(box.right() + 9, box.top() - 2, 260, box.height() + 4);
    paintPictureCaption(painter, area, text, colour(Colour::Ink), false, 12);
}

// A sunken edge just outside `inner`, the place of a status field or a bar.
void paintSunkenEdge(QPainter& painter, const QRect& inner)
{
    const QRect edge = inner.adjusted(-1, -1, 0, 0);
    painter.setPen(colour(Colour::Grey));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(colour(Colour::Paper));
    painter.drawLine(edge.bottomLeft() + QPoint(1, 0), edge.bottomRight());
    painter.drawLine(edge.topRight() + QPoint(0, 1), edge.bottomRight());
}

// What both backgrounds share: the dialog ground with its title and the Exit button.
void paintDataProcessorCommon(QPainter& painter, const QRect& area)
{
    using namespace data_processor;
    paintDialogBackground(painter, area, kTitleBandHeight, kButtonBandTop);
    paintPictureCaption(painter, QRect(12, 0, area.width() - 24, kTitleBandHeight), QStringLiteral("Data Processor"),
                        colour(Colour::Paper), true, 13);
    paintButton(painter, kExit, QStringLiteral("Exit"), ButtonTone::Secondary);
}

// A bar's caption just above its trough.
void paintBarTrough(QPainter& painter, const QRect& bar, const QString& caption)
{
    paintPictureCaption(painter, QRect(bar.left(), bar.top() - 18, bar.width(), 16), caption,
                        colour(Colour::DeepBlue), true, 12);
    QLinearGradient trough(bar.topLeft(), bar.bottomLeft());
    trough.setColorAt(0.0, colour(Colour::GreyLight));
    trough.setColorAt(1.0, colour(Colour::Mist));
    painter.fillRect(bar, trough);
    paintSunkenEdge(painter, bar);
}

} // namespace

void paintDataProcessorSettings(QPainter& painter, const QRect& area)
{
    using namespace data_processor;
    painter.save();
    paintDataProcessorCommon(painter, area);
    paintPictureCaption(painter, QRect(kPriceInCents.left(), 36, kStatusLine.width(), 16),
                        QStringLiteral("Import options"), colour(Colour::DeepBlue), true, 12);
    paintCheckCaption(painter, kPriceInCents, QStringLiteral("Prices in the files are in cents"));
    paintCheckCaption(painter, kUsePrioritySymbols, QStringLiteral("Import priority symbols only"));
    paintButton(painter, kStart, QStringLiteral("Start"), ButtonTone::Primary);
    painter.restore();
}

void paintDataProcessorMain(QPainter& painter, const QRect& area)
{
    using namespace data_processor;
    painter.save();
    paintDataProcessorCommon(painter, area);
    paintBarTrough(painter, kFilesBar, QStringLiteral("Files"));
    paintBarTrough(painter, kProgressBar, QStringLiteral("Progress"));
    painter.fillRect(kStatusLine, colour(Colour::Paper));
    paintSunkenEdge(painter, kStatusLine);
    paintCheckCaption(painter, kCloseAfterFile, QStringLiteral("Stop after the current file"));
    painter.restore();
}

// --- The symbol upkeep dialogs: information manager, quick add, symbol rename,
// manual data entry and split adjustment.

namespace {

// A dialog's ground with its title in the band.
void paintTitledDialog(QPainter& painter, const QRect& area, const QString& title, int titleBandHeight,
                       int buttonBandTop)
{
    paintDialogBackground(painter, area, titleBandHeight, buttonBandTop);
    paintPictureCaption(painter, QRect(12, 0, area.width() - 24, titleBandHeight), title, colour(Colour::Paper), true,
                        13);
}

// A caption just above a control.
void paintCaptionAbove(QPainter& painter, const QRect& control, const QString& text)
{
    paintPictureCaption(painter, QRect(control.left(), control.top() - 18, control.width() + 80, 16), text,
                        colour(Colour::DeepBlue), true, 12);
}

} // namespace

void paintField(QPainter& painter, const QRect& control)
{
    painter.fillRect(control, colour(Colour::Paper));
    paintSunkenEdge(painter, control);
}

void paintFieldCaption(QPainter& painter, const QRect& field, int captionLeft, const QString& text)
{
    paintPictureCaption(painter, QRect(captionLeft, field.top(), field.left() - captionLeft - 6, field.height()), text,
                        colour(Colour::Ink), false, 12);
}

void paintInformationManager(QPainter& painter, const QRect& area)
{
    using namespace information_manager;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Information Manager"), kTitleBandHeight, kButtonBandTop);
    paintCaptionAbove(painter, kInput, QStringLiteral("Symbol"));
    paintField(painter, kInput);
    paintField(painter, kSymbols);
    paintButton(painter, kAdd, QStringLiteral("Add"), ButtonTone::Primary);
    paintButton(painter, kStockInfo, QStringLiteral("Wizard"), ButtonTone::Secondary);
    paintButton(painter, kRemoveData, QStringLiteral("Remove Data"), ButtonTone::Secondary);
    paintButton(painter, kRemoveInfo, QStringLiteral("Remove Info"), ButtonTone::Secondary);
    paintButton(painter, kRename, QStringLiteral("Rename"), ButtonTone::Secondary);
    paintButton(painter, kSplitAdjustment, QStringLiteral("Split"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("Help"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintQuickAdd(QPainter& painter, const QRect& area)
{
    using namespace quick_add;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Quick Add"), kTitleBandHeight, kButtonBandTop);
    paintField(painter, kChoices);
    paintButton(painter, kHelp, QStringLiteral("Help"), ButtonTone::Secondary);
    paintButton(painter, kQuit, QStringLiteral("Cancel"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintRenameCompany(QPainter& painter, const QRect& area)
{
    using namespace rename_company;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Rename Company"), kTitleBandHeight, kButtonBandTop);
    paintCaptionAbove(painter, kNewSymbol, QStringLiteral("New symbol"));
    paintField(painter, kNewSymbol);
    paintCaptionAbove(painter, kNewName, QStringLiteral("New company name"));
    paintField(painter, kNewName);
    paintButton(painter, kHelp, QStringLiteral("Help"), ButtonTone::Secondary);
    paintButton(painter, kExit, QStringLiteral("Cancel"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintManualEntryBackground(QPainter& painter, const QRect& area)
{
    using namespace manual_entry;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Manual Data Entry"), kTitleBandHeight, kButtonBandTop);
    paintPictureCaption(painter, QRect(kSymbols.left(), 36, kSymbols.width(), 16), QStringLiteral("Symbols"),
                        colour(Colour::DeepBlue), true, 12);
    painter.setPen(colour(Colour::GreyDark));
    painter.drawRect(kSymbols.adjusted(-1, -1, 0, 0));
    paintField(painter, kNewSymbol);
    paintButton(painter, kAdd, QStringLiteral("+"), ButtonTone::Secondary);
    paintButton(painter, kRemoveSymbol, QStringLiteral("\u2212"), ButtonTone::Secondary);
    paintButton(painter, kRemoveAllSymbols, QStringLiteral("\u00d7"), ButtonTone::Secondary);

    const int captionLeft = kEntrySymbol.left();
    paintField(painter, kDate);
    paintFieldCaption(painter, kDate, captionLeft, QStringLiteral("Date"));
    const char* const fields[kFieldCount] = {"High", "Low", "Open", "Close", "Volume"};
    for (int i = 0; i < kFieldCount; ++i) {
        paintField(painter, fieldBox(i));
        paintFieldCaption(painter, fieldBox(i), captionLeft, QString::fromLatin1(fields[i]));
    }
    paintButton(painter, kAddData, QStringLiteral("Add Data"), ButtonTone::Primary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintSplitAdjustmentBackground(QPainter& painter, const QRect& area)
{
    using namespace split_adjustment;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Split Adjustment"), kTitleBandHeight, kButtonBandTop);
    const int captionLeft = kSymbol.left();
    paintField(painter, kFrom);
    paintFieldCaption(painter, kFrom, captionLeft, QStringLiteral("From"));
    paintField(painter, kTo);
    paintFieldCaption(painter, kTo, captionLeft, QStringLiteral("To"));
    paintField(painter, kRatioLeft);
    paintFieldCaption(painter, kRatioLeft, captionLeft, QStringLiteral("Ratio"));
    paintField(painter, kRatioRight);
    painter.setFont(pictureFont(13, true));
    painter.setPen(colour(Colour::Ink));
    painter.drawText(QRect(kRatioLeft.right() + 1, kRatioLeft.top(), kRatioRight.left() - kRatioLeft.right() - 1,
                           kRatioLeft.height()),
                     Qt::AlignCenter, QStringLiteral(":"));
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("Apply"), ButtonTone::Primary);
    paintButton(painter, kCancel, QStringLiteral("Cancel"), ButtonTone::Secondary);
    painter.restore();
}

namespace {

// The blue panel with shaded edges, the grey close button, the list's field
// with its caption, the title and the tick button.
void paintReportSettings(QPainter& painter, const QRect& area, const QRect& list, const QRect& ok)
{
    using namespace report_settings;
    QLinearGradient panel(area.topLeft(), area.bottomLeft());
    panel.setColorAt(0.0, QColor(0x4a, 0x7d, 0xb3));
    panel.setColorAt(1.0, colour(Colour::DeepBlue));
    painter.fillRect(area, panel);
    for (int ring = 0; ring < 3; ++ring) {
        painter.setPen(mix(colour(Colour::Navy), colour(Colour::Blue), ring / 3.0));
        painter.drawRect(area.adjusted(ring, ring, -1 - ring, -1 - ring));
    }
    painter.fillRect(kExit, colour(Colour::Grey));
    painter.setPen(colour(Colour::GreyDark));
    painter.drawRect(kExit.adjusted(0, 0, -1, -1));

    paintPictureCaption(painter, QRect(list.left() + 2, list.top() - 18, list.width(), 16),
                        QStringLiteral("portfolio name"), colour(Colour::Paper), true, 12);
    paintField(painter, list);
    paintPictureCaption(painter, QRect(12, area.bottom() - 26, 160, 22), QStringLiteral("report settings"),
                        colour(Colour::PaleBlue), true, 14);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(colour(Colour::SkyBlue));
    painter.setPen(colour(Colour::Navy));
    painter.drawRoundedRect(QRectF(ok).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QPen tick(colour(Colour::Paper), 3);
    tick.setCapStyle(Qt::RoundCap);
    painter.setPen(tick);
    const QPointF origin = ok.topLeft();
    painter.drawPolyline(QPolygonF{origin + QPointF(6, 13), origin + QPointF(11, 18), origin + QPointF(19, 7)});
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void paintWhiteCheckCaption(QPainter& painter, const QRect& box, const QString& text)
{
    paintPictureCaption(painter, QRect(box.right() + 9, box.top() - 2, 200, box.height() + 4), text,
                        colour(Colour::Paper), false, 12);
}

} // namespace

void paintHistoryReportSettings(QPainter& painter, const QRect& area)
{
    using namespace report_settings;
    painter.save();
    paintReportSettings(painter, area, kHistoryList, kHistoryOK);
    const QString captions[3] = {QStringLiteral("include current holdings"), QStringLiteral("include prior holdings"),
                                 QStringLiteral("include cash transactions")};
    for (int i = 0; i < 3; ++i)
        paintWhiteCheckCaption(painter, kHistoryChecks[i], captions[i]);
    painter.restore();
}

void paintPerformanceReportSettings(QPainter& painter, const QRect& area)
{
    using namespace report_settings;
    painter.save();
    paintReportSettings(painter, area, kPerformanceList, kPerformanceOK);
    painter.restore();
}

// --- The watch-list editor and manager ----------------------------------------

void paintEditWatchList(QPainter& painter, const QRect& area)
{
    using namespace edit_watch_list;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("       Edit Watch List"), kTitleBandHeight, area.bottom() + 1);
    // The close bar sits in the title band.
    painter.fillRect(kExit, colour(Colour::Paper));
    painter.setPen(colour(Colour::Navy));
    painter.drawRect(kExit.adjusted(0, 0, -1, -1));
    painter.fillRect(kExit.adjusted(4, 4, -4, -4), colour(Colour::DeepBlue));
    paintCaptionAbove(painter, kSymbol, QStringLiteral("Symbol"));
    paintField(painter, kSymbol);
    paintField(painter, kEquities);
    paintButton(painter, kSearch, QStringLiteral("\u2026"), ButtonTone::Secondary);
    paintButton(painter, kAdd, QStringLiteral("Add"), ButtonTone::Primary);
    paintButton(painter, kDelete, QStringLiteral("\u2212"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("\u2713"), ButtonTone::Primary);
    painter.restore();
}

void paintManageWatchLists(QPainter& painter, const QRect& area)
{
    using namespace manage_watch_lists;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Manage Watch Lists"), kTitleBandHeight, area.bottom() + 1);
    paintField(painter, kSavedLists);
    paintButton(painter, kEditList, QStringLiteral("Edit"), ButtonTone::Secondary);
    paintButton(painter, kAdd, QStringLiteral("Add"), ButtonTone::Secondary);
    paintButton(painter, kRename, QStringLiteral("Rename"), ButtonTone::Secondary);
    paintButton(painter, kRemove, QStringLiteral("Remove"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintFilterDesigner(QPainter& painter, const QRect& area)
{
    using namespace filter_designer;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Filter Designer"), kTitleBandHeight, kButtonBandTop);
    paintCaptionAbove(painter, kIndicator, QStringLiteral("Indicator"));
    paintCaptionAbove(painter, kOperator, QStringLiteral("Operator"));
    paintCaptionAbove(painter, kIndicatorTwo, QStringLiteral("Value"));
    paintCaptionAbove(painter, kSavedFilters, QStringLiteral("Filter Sets"));
    for (const QRect& field : {kIndicator, kOperator, kIndicatorTwo, kFilters, kSavedFilters})
        paintField(painter, field);
    paintButton(painter, kAdd, QStringLiteral("Add"), ButtonTone::Primary);
    paintButton(painter, kClear, QStringLiteral("\u2212"), ButtonTone::Secondary);
    paintButton(painter, kClearAll, QStringLiteral("Clear"), ButtonTone::Secondary);
    paintButton(painter, kLoad, QStringLiteral("\u2191"), ButtonTone::Secondary);
    paintButton(painter, kSave, QStringLiteral("+"), ButtonTone::Secondary);
    paintButton(painter, kRename, QStringLiteral("\u270e"), ButtonTone::Secondary);
    paintButton(painter, kDelete, QStringLiteral("\u2212"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kApply, QStringLiteral("Apply"), ButtonTone::Primary);
    painter.restore();
}

void paintProcessWatchList(QPainter& painter, const QRect& area)
{
    using namespace process_watch_list;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Screening..."), 28, area.bottom() + 1);
    paintBarTrough(painter, kFiltersBar, QStringLiteral("Filters"));
    paintBarTrough(painter, kProgressBar, QStringLiteral("Symbols"));
    painter.restore();
}

void paintManageChartSets(QPainter& painter, const QRect& area)
{
    using namespace manage_chart_sets;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Manage Chart Sets"), kTitleBandHeight, area.bottom() + 1);
    paintField(painter, kSavedCharts);
    paintButton(painter, kRename, QStringLiteral("Rename"), ButtonTone::Secondary);
    paintButton(painter, kDelete, QStringLiteral("Delete"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintBackupWizard(QPainter& painter, const QRect& area)
{
    using namespace backup_wizard;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Backup Wizard"), kTitleBandHeight, kButtonBandTop);
    painter.fillRect(kMarketStrip, colour(Colour::Blue));
    const char* groups[] = {"Portfolios", "Watch lists", "Saved URLs", "Filter sets", "Chart sets"};
    painter.setPen(colour(Colour::Ink));
    painter.setFont(captionFont(9, false));
    for (int i = 0; i < 5; ++i) {
        const QRect tick = kFirstTick.translated(0, i * kTickStep);
        painter.drawText(QRect(tick.right() + 8, tick.top() - 2, 200, tick.height() + 4),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(groups[i]));
    }
    paintButton(painter, kBackup, QStringLiteral("Backup"), ButtonTone::Primary);
    paintButton(painter, kBackupPriceData, QStringLiteral("Price Data"), ButtonTone::Primary);
    paintButton(painter, kBackupInfo, QStringLiteral("Stock Info"), ButtonTone::Primary);
    paintButton(painter, kRestore, QStringLiteral("Restore"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kApply, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

void paintRestoreWizard(QPainter& painter, const QRect& area)
{
    using namespace restore_wizard;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Restoration Wizard"), kTitleBandHeight, kButtonBandTop);
    paintField(painter, kList);
    paintButton(painter, kQuit, QStringLiteral("x"), ButtonTone::Secondary);
    paintButton(painter, kToggleSelect, QStringLiteral("+"), ButtonTone::Secondary);
    paintButton(painter, kSelectAll, QStringLiteral("*"), ButtonTone::Secondary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kOK, QStringLiteral("OK"), ButtonTone::Primary);
    painter.restore();
}

// --- The symbol search -------------------------------------------------------------

void paintEquityLookup(QPainter& painter, const QRect& area)
{
    using namespace equity_lookup;
    painter.save();
    paintTitledDialog(painter, area, QStringLiteral("Symbol Search"), kTitleBandHeight, area.bottom() + 1);
    paintCaptionAbove(painter, kInput, QStringLiteral("Symbol, name or note"));
    paintField(painter, kInput);
    paintField(painter, kResults);
    paintButton(painter, kLookup, QStringLiteral("Search"), ButtonTone::Primary);
    paintButton(painter, kHelp, QStringLiteral("?"), ButtonTone::Secondary);
    paintButton(painter, kApply, QStringLiteral("Apply"), ButtonTone::Primary);
    paintButton(painter, kQuit, QStringLiteral("Close"), ButtonTone::Secondary);
    painter.restore();
}

void paintColumnControl(QPainter& painter, const QRect& area)
{
    painter.save();
    QLinearGradient face(area.topLeft(), area.bottomLeft());
    face.setColorAt(0.0, colour(Colour::Paper));
    face.setColorAt(1.0, colour(Colour::SkyBlue));
    painter.fillRect(area, face);
    painter.setPen(colour(Colour::Navy));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QRect table = area.adjusted(3, 4, -4, -4);
    painter.fillRect(QRect(table.left(), table.top(), table.width() + 1, 2), colour(Colour::DeepBlue));
    painter.drawRect(table);
    for (int k = 1; k < 3; ++k) {
        const int x = table.left() + k * table.width() / 3;
        painter.drawLine(x, table.top(), x, table.bottom());
    }
    painter.restore();
}

} // namespace platform::ui::skin

