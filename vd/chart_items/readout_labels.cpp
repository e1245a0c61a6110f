/*
 * Turns a data point number into read-out text on a chart's labels and in its header. A label
 * leads to its chart group and first data series, and the group's chart type decides how the
 * values there are written. The label pass stores that text in each read-out label and returns all
 * the texts strung together; headerText then puts the point's date in front of them. The dates
 * come from the shared table ChartPointDates, indexed by the same point number.
 */
#include "vd/chart_items/readout_labels.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"

#include <cmath>

namespace vd::readouts {

namespace {

using platform::chart::ChartLabel;
using platform::chart::ChartModel;

bool isBarOrCandle(int chartType) { return chartType == 7 || chartType == 8; }

QString decimal3(double value) { return UTIL_modString::RETURN_3Decimal(value).Text; }

} // namespace

QString wrapped(const QString& text) { return QStringLiteral("* ") + text + QStringLiteral(" *"); }

int firstSeriesOf(const ChartModel& chart, const ChartLabel& label)
{
    const auto& at = label.AttachDataIndex();
    // Item 3 of a bar group starts at series 4 x 3 - 3 = 9 and owns series 9 to 12.
    return isBarOrCandle(chart.group(at.ChartGroup).chartType()) ? 4 * at.Series - 3 : at.Series;
}

std::optional<QString> valueText(const ChartModel& chart, const ChartLabel& label, int point)
{
    const auto& group = chart.group(label.AttachDataIndex().ChartGroup);
    const int series = firstSeriesOf(chart, label);
    switch (group.chartType()) {
    case 1:
        return label.Name() + decimal3(group.y(series, point));
    case 2:
        // The fraction is cut off, not rounded: 1234.9 reads 1234. The 64-bit integer leaves room
        // for values above the 32-bit range.
        return label.Name() + QString::number(static_cast<long long>(std::trunc(group.y(series, point))));
    case 7:
    case 8: {
        QStringList values;
        for (int k = 0; k < 4; ++k)
            values.append(decimal3(group.y(series + k, point)));
        return label.Name() + values.join(QStringLiteral(" | "));
    }
    default:
        return std::nullopt;
    }
}

QString multipleLabelPass(ChartModel& chart, int point)
{
    QString readout;
    auto& labels = chart.labels();
    for (int k = labels.Count(); k >= 1; --k) {
        ChartLabel& label = labels.Item(k);
        // Labels without a border are settled before any series is looked up: type 0 shows, other
        // types are hidden.
        if (label.Border().Width == 0) {
            label.setIsShowing(label.Border().Type == 0);
            continue;
        }
        const auto& group = chart.group(label.AttachDataIndex().ChartGroup);
        const int series = firstSeriesOf(chart, label);
        // A series being deleted keeps its label as it is.
        if (group.displayState(series) == platform::chart::DisplayState::Hidden)
            continue;
        // For a bar or candle this tests the high alone; a hole there hides all four values.
        if (group.y(series, point) == group.holeValue()) {
            label.setIsShowing(false);
            continue;
        }
        const std::optional<QString> text = valueText(chart, label, point);
        // A chart type without value text leaves the label's text, point and visibility alone and
        // adds nothing to the read-out.
        if (!text)
            continue;
        label.setAttachPoint(point);
        label.setText(*text);
        readout += wrapped(*text);
        label.setIsShowing(true);
    }
    return readout;
}

void hideReadoutLabels(ChartModel& chart)
{
    auto& labels = chart.labels();
    for (int k = 1; k <= labels.Count(); ++k)
        labels.Item(k).setIsShowing(labels.Item(k).Border().Type != kReadoutBorder);
}

QString headerText(const QString& readout, int point)
{
    if (readout.isEmpty())
        return {};
    const auto& dates = chartItems().ChartPointDates;
    // A point outside the table falls back to date 0 instead of indexing past its end.
    const OleDate date = point >= 0 && point < static_cast<int>(dates.size()) ? dates[static_cast<std::size_t>(point)] : 0;
    return RegionalSettings::current().shortDate(dateFromOle(date)) + QStringLiteral(": ") + readout;
}

} // namespace vd::readouts
