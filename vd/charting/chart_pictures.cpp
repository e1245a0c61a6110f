#include "vd/charting/chart_pictures.h"

#include "vd/charting/chart_window_geometry.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

namespace vd::chart_pictures {
namespace {

using namespace platform::ui::skin;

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

// The chart panes' button panels: a range panel (16 x 98 pixels) with six
// buttons stacked in pairs, plus, minus and frame, and their arrows pointing
// `leftSide` or right; and a Y-axis panel (14 x 30) with an up and a down
// button. `white` draws them for the "White" scheme, else for "VD (Blue and
// Grey)".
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

// The charting window's design bar: the header over the symbol box and the
// indicator palette (captions "symbol" and "indicator"), the header of the
// oscillator palette and the waste bin that takes dragged rows.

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

DialogFace manageChartSets()
{
    using namespace manage_chart_sets;
    return {QStringLiteral("Manage Chart Sets"), kTitleBandHeight, 0,
            {
                field(kSavedCharts),
                button(kRename, QStringLiteral("Rename")),
                button(kDelete, QStringLiteral("Delete")),
                button(kHelp, QStringLiteral("?")),
                primaryButton(kOK, QStringLiteral("OK")),
            }};
}

platform::ui::SkinPictureSource rangePanel(bool leftSide, bool white)
{
    return {QSize(16, 98), [=](QPainter& painter, const QRect& area) {
                paintChartRangePanel(painter, area, leftSide, white);
            }};
}

platform::ui::SkinPictureSource axisPanel(bool white)
{
    return {QSize(14, 30), [=](QPainter& painter, const QRect& area) { paintChartAxisPanel(painter, area, white); }};
}

platform::ui::SkinPictureTable chartPictures()
{
    const DialogFace manager = manageChartSets();
    constexpr int kDesignBar = chart_geometry::kDesignBarPixels;
    return {
        // The chart panes' button panels in the two colour schemes.
        {QStringLiteral("CHARTING_CONTROLPANELLEFT_VDDEFAULT"), rangePanel(true, false)},
        {QStringLiteral("CHARTING_CONTROLPANELRIGHT_VDDEFAULT"), rangePanel(false, false)},
        {QStringLiteral("CHARTING_CONTROLPANELLEFT_WHITE"), rangePanel(true, true)},
        {QStringLiteral("CHARTING_CONTROLPANELRIGHT_WHITE"), rangePanel(false, true)},
        {QStringLiteral("CHARTING_AXISCTRL_VD"), axisPanel(false)},
        {QStringLiteral("CHARTING_AXISCTRL_WHITE"), axisPanel(true)},
        // The design bar: its header, the oscillator palette's header and the trash.
        {QStringLiteral("CHARTING_DESIGNTOOLBAR"), {QSize(kDesignBar, 73), paintChartDesignHeader}},
        {QStringLiteral("CHARTING_OSCILLATORHEADER"), {QSize(kDesignBar, 26), paintChartOscillatorHeader}},
        {QStringLiteral("CHARTING_TRASH"), {QSize(kDesignBar, 41), paintChartTrash}},
        // The colour popup's background (1935 x 1965 twips).
        {QStringLiteral("CHARTING_COLOURPICKER"),
         {QSize(129, 131), [](QPainter& painter, const QRect& area) { paintDialogBackground(painter, area, 20, 122); }}},
        {QStringLiteral("MANAGECHARTSETS_BACKGROUND"),
         {manage_chart_sets::kWindow,
          [manager](QPainter& painter, const QRect& area) { paintDialogFace(painter, area, manager); }}},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(chartPictures());
}

QPixmap picture(const QString& name)
{
    return platform::ui::skinPicture(name, &chartPictures);
}

} // namespace vd::chart_pictures
