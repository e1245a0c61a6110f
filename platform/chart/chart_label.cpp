/*
 * Stores the state of one chart label and reports changes to the tracker shared with the chart.
 * Each setter writes its field first and then calls changed(), which passes on the label's batch
 * flag. Nothing is measured or placed here.
 */
#include "platform/chart/chart_label.h"

#include "platform/chart/chart_change_tracker.h"

namespace platform::chart {

ChartLabel::ChartLabel(ChartChangeTracker* changes) : m_changes(changes), m_font(QStringLiteral("Arial"))
{
    m_font.setPointSizeF(8.0);
}

void ChartLabel::changed()
{
    // The tracker is told of the change even while the label is batched; the flag lets it tell the
    // two cases apart.
    m_changes->changed(m_batched);
}

void ChartLabel::setText(const QString& text)
{
    m_text = text;
    changed();
}

void ChartLabel::setName(const QString& name)
{
    m_name = name;
    changed();
}

void ChartLabel::setIsShowing(bool showing)
{
    m_showing = showing;
    changed();
}

void ChartLabel::setIsBatched(bool batched)
{
    m_batched = batched;
    // Switching batching on reports nothing. Switching it off calls release() so that the changes
    // held back can be shown.
    if (!m_batched)
        m_changes->release();
}

void ChartLabel::setAttachMethod(int method)
{
    m_attachMethod = method;
    changed();
}

void ChartLabel::setAttachSeries(int series)
{
    // The number is stored unchecked, so a label may name a series that does not exist yet.
    m_dataIndex.Series = series;
    changed();
}

void ChartLabel::setAttachPoint(int point)
{
    m_dataIndex.Point = point;
    changed();
}

void ChartLabel::setAttachChartGroup(int group)
{
    m_dataIndex.ChartGroup = group;
    changed();
}

void ChartLabel::setAttachCoord(int x, int y)
{
    // Setting coordinates does not switch the attach method; that takes setAttachMethod.
    m_coord = {x, y};
    changed();
}

void ChartLabel::setAnchor(int anchor)
{
    m_anchor = anchor;
    changed();
}

void ChartLabel::setOffset(int offset)
{
    m_offset = offset;
    changed();
}

void ChartLabel::setIsConnected(bool connected)
{
    m_connected = connected;
    changed();
}

void ChartLabel::setBorderType(int type)
{
    m_border.Type = type;
    changed();
}

void ChartLabel::setBorderWidth(int width)
{
    m_border.Width = width;
    changed();
}

void ChartLabel::setFont(const QFont& font)
{
    m_font = font;
    changed();
}

void ChartLabel::setBackgroundColor(RgbValue colour)
{
    // Once set, the colour can be replaced but not returned to unset, because no setter clears it.
    m_interior.BackgroundColor = colour;
    changed();
}

void ChartLabel::setForegroundColor(RgbValue colour)
{
    m_interior.ForegroundColor = colour;
    changed();
}

} // namespace platform::chart
