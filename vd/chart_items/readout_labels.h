// What the price-pane and oscillator-view read-outs share: the value text of
// a read-out label by its group's chart type, the label pass of the
// multiple read-out and the header text.
//
// A read-out label (border type 4, border width 1) belongs to one item: a
// line or volume item's label is attached to its data series, a bar or candle
// item k's label to series number k, its values being data series 4k - 3 to
// 4k (high, low, open, close). Pinned labels ("PERSISTENT", border type 0,
// width 0) are never moved or rewritten.
#pragma once

#include <QString>

#include <optional>

namespace platform::chart {
class ChartModel;
class ChartLabel;
}

namespace vd::readouts {

inline constexpr int kReadoutBorder = 4;
inline constexpr int kPickReach = 25; // pixels
inline const QString kPinnedName = QStringLiteral("PERSISTENT");

// The first data series of a label's item: the series itself for a line or
// volume item, 4k - 3 for bar or candle item k.
int firstSeriesOf(const platform::chart::ChartModel& chart, const platform::chart::ChartLabel& label);
// The label's Name followed by its item's value(s) at `point`; none for a
// group of another chart type.
std::optional<QString> valueText(const platform::chart::ChartModel& chart, const platform::chart::ChartLabel& label,
                                 int point);
// The multiple read-out's pass over the chart's labels, from the last to the
// first, at `point`: read-out labels show their value there (hidden at a
// hole), pinned labels show. Returns the wrapped texts "* text *" in the
// order visited.
QString multipleLabelPass(platform::chart::ChartModel& chart, int point);
// Read-out labels hidden, every other label shown.
void hideReadoutLabels(platform::chart::ChartModel& chart);
// "<short date of point>: " + readout, or "" when readout is empty.
QString headerText(const QString& readout, int point);
QString wrapped(const QString& text);

} // namespace vd::readouts
