/*
 * Builds the chart view's icons in memory, each a 16 by 16 pixmap, and hands out one shared list
 * of them. The drawing helpers all start from the same transparent square.
 */
#include "vd/charting/chart_colour_swatches.h"

#include "platform/chart/chart_colour.h"
#include "vd/charting/modOlectraChartColours.h"

#include <QPainter>

namespace vd {

namespace {

constexpr QSize kIconSize(16, 16);

QPixmap blankIcon()
{
    QPixmap icon(kIconSize);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is painted on it.
    icon.fill(Qt::transparent);
    return icon;
}

// A hollow grey square: nothing in this slot yet.
QPixmap emptySlotIcon()
{
    QPixmap icon = blankIcon();
    QPainter painter(&icon);
    painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    painter.drawRect(QRect(QPoint(2, 2), QSize(11, 11)));
    return icon;
}

// A filled square of the colour, framed in dark grey.
QPixmap swatchIcon(std::int16_t index)
{
    QPixmap icon = blankIcon();
    QPainter painter(&icon);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(platform::chart::toQColor(
        static_cast<platform::chart::RgbValue>(modOlectraChartColours::DetermineChartElementColour(index))));
    painter.drawRect(QRect(QPoint(1, 1), QSize(13, 13)));
    return icon;
}

} // namespace

const platform::grid::ImageList& imgListColours()
{
    // Built once, at the first call. An icon's number is its place in the adding order, so the
    // blank and empty-slot icons must come before the swatches.
    static const platform::grid::ImageList list = [] {
        platform::grid::ImageList icons(kIconSize);
        icons.add(blankIcon());
        icons.add(emptySlotIcon());
        for (int index = modOlectraChartColours::kFirstChartColour; index <= modOlectraChartColours::kLastChartColour;
             ++index)
            icons.add(swatchIcon(static_cast<std::int16_t>(index)));
        return icons;
    }();
    return list;
}

} // namespace vd
