/*
 * Paints the backgrounds of the two options dialogs and hands them to the skin by name.
 * reportPictures pairs each name with a window size and a paint function. Both functions share
 * paintReportSettings, called with their own list and button places, and the history one adds its
 * check box captions. The places come from the report_settings constants, so a change there moves
 * the painted parts with the controls laid over them.
 */
#include "vd/reports/report_pictures.h"

#include "platform/ui/skin.h"
#include "platform/ui/skin_style.h"

#include <QLinearGradient>
#include <QPainter>

namespace vd::report_pictures {
namespace {

using namespace platform::ui::skin;

// The blue panel with shaded edges, the grey close button, the list's field
// with its caption, the title and the tick button.
void paintReportSettings(QPainter& painter, const QRect& area, const QRect& list, const QRect& ok)
{
    using namespace report_settings;
    QLinearGradient panel(area.topLeft(), area.bottomLeft());
    panel.setColorAt(0.0, QColor(0x4a, 0x7d, 0xb3));
    panel.setColorAt(1.0, colour(Colour::DeepBlue));
    painter.fillRect(area, panel);
    // Three one-pixel frames, each one pixel further in, with mix weights 0, 1/3 and 2/3, shade
    // the edge.
    for (int ring = 0; ring < 3; ++ring) {
        painter.setPen(mix(colour(Colour::Navy), colour(Colour::Blue), ring / 3.0));
        painter.drawRect(area.adjusted(ring, ring, -1 - ring, -1 - ring));
    }
    painter.fillRect(kExit, colour(Colour::Grey));
    painter.setPen(colour(Colour::GreyDark));
    // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the
    // -1: the 17 by 9 button is outlined with a 16 by 8 rectangle and stays inside its fill.
    painter.drawRect(kExit.adjusted(0, 0, -1, -1));

    paintPictureCaption(painter, QRect(list.left() + 2, list.top() - 18, list.width(), 16),
                        QStringLiteral("portfolio name"), colour(Colour::Paper), true, 12);
    paintField(painter, list);
    paintPictureCaption(painter, QRect(12, area.bottom() - 26, 160, 22), QStringLiteral("report settings"),
                        colour(Colour::PaleBlue), true, 14);

    // Smoothing is on only for the rounded button and the tick; the half-pixel inset below puts
    // the one-pixel border on pixel centres, so it stays sharp.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(colour(Colour::SkyBlue));
    painter.setPen(colour(Colour::Navy));
    painter.drawRoundedRect(QRectF(ok).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QPen tick(colour(Colour::Paper), 3);
    tick.setCapStyle(Qt::RoundCap);
    painter.setPen(tick);
    const QPointF origin = ok.topLeft();
    // The offsets suit a 25 by 25 button. For kHistoryOK at (224, 140) the tick runs from (230,
    // 153) down to (235, 158) and up to (243, 147).
    painter.drawPolyline(QPolygonF{origin + QPointF(6, 13), origin + QPointF(11, 18), origin + QPointF(19, 7)});
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void paintWhiteCheckCaption(QPainter& painter, const QRect& box, const QString& text)
{
    // QRect::right() is the last pixel inside the box: for the box at (16, 32), 13 wide, it is 28,
    // so the caption starts at x 37, y 30 and is 17 high.
    paintPictureCaption(painter, QRect(box.right() + 9, box.top() - 2, 200, box.height() + 4), text,
                        colour(Colour::Paper), false, 12);
}

// The transaction-history options: the three check boxes' captions.
void paintHistoryReportSettings(QPainter& painter, const QRect& area)
{
    using namespace report_settings;
    // Pen and brush are changed along the way; save and restore give the caller's painter back as
    // it came.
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

platform::ui::SkinPictureTable reportPictures()
{
    // These names are the keys that picture() looks up, so a dialog's picture name must match one
    // of them.
    return {
        {QStringLiteral("REPORT_TRANSHISTORYOPTIONS"), {report_settings::kHistoryWindow, paintHistoryReportSettings}},
        {QStringLiteral("REPORT_PORTFOLIOPERFORMANCE"),
         {report_settings::kPerformanceWindow, paintPerformanceReportSettings}},
    };
}

} // namespace

void addPictures()
{
    platform::ui::addSkinPictures(reportPictures());
}

QPixmap picture(const QString& name)
{
    return platform::ui::skinPicture(name, &reportPictures);
}

} // namespace vd::report_pictures
