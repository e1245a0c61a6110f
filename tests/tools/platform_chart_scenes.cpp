// Chart pictures for the render tool: a price pane, a dense price pane, an
// oscillator pane, a performance chart and a pie chart, each driven through
// the chart control's interface the way the chart views drive it.
#include "platform/chart/chart_control.h"
#include "tests/tools/render_registry.h"
#include "tests/tools/synthetic_prices.h"
#include "vd/chart_items/modIndicators.h"

#include <QLocale>

#include <cmath>
#include <functional>

using namespace platform::chart;
using vd_tools::movingAverage;
using vd_tools::PriceBar;

namespace {

// A fixed locale keeps amounts, month names and dates the same on every machine.
const QLocale kLocale(QLocale::English, QLocale::Australia);
// The same day is given to every price series here. Together with the fixed seeds it makes the
// pictures repeatable.
const QDate kToday(2025, 6, 13);

// The two colour schemes of the chart views.
void applyScheme(ChartModel& chart, bool blueAndGrey)
{
    // In the blue and grey scheme the plot area is a lighter shade than its surroundings; in the
    // other scheme all three areas are white.
    chart.setBackgroundColour(blueAndGrey ? rgbValue(192, 192, 192) : rgbValue(255, 255, 255));
    chart.setChartAreaBackground(blueAndGrey ? rgbValue(192, 192, 192) : rgbValue(255, 255, 255));
    chart.setPlotAreaBackground(blueAndGrey ? rgbValue(221, 221, 238) : rgbValue(255, 255, 255));
}

QString money(double value, int decimals)
{
    // The sign is taken off before formatting, because negative amounts are shown in brackets:
    // -1234.5 with two decimals gives ($1,234.50).
    const QString digits = kLocale.toString(std::abs(value), 'f', decimals);
    return value < 0 ? QStringLiteral("($%1)").arg(digits) : QStringLiteral("$%1").arg(digits);
}

// Date labels as the chart views write them: day/month every 1 to 3 points
// for short spans, else one label per month (the year for January).
void addDateLabels(ChartAxis& axis, const std::function<QDate(int)>& dateOf, int first, int last)
{
    // Old labels are cleared first, so a second call for another range doesn't add to them.
    axis.removeAllValueLabels();
    const int span = last - first;
    if (span <= 21) {
        // The span is one less than the number of points. With 22 points it is 21, the step is 3,
        // and eight labels result, the last one on the last point.
        const int step = span <= 7 ? 1 : span <= 14 ? 2 : 3;
        for (int x = first; x <= last; x += step)
            axis.addValueLabel(x, QStringLiteral("%1/%2").arg(dateOf(x).day()).arg(dateOf(x).month()));
        return;
    }
    // Remembers that the current month has its label. The first point on day 1 to 5 gets it and
    // the other early days are passed over; the first point after day 5 clears the flag for the
    // next month. A range that starts on the 10th therefore has no label until the following
    // month.
    bool labelled = false;
    for (int x = first; x <= last; ++x) {
        const QDate date = dateOf(x);
        if (date.day() <= 5 && !labelled) {
            labelled = true;
            // The text gets shorter as the span grows: full month names up to 90, short names up
            // to 180, then the first letter alone. January shows the year at any length, and the
            // else keeps it from being cut to one digit.
            QString text = kLocale.monthName(date.month(), span <= 90 ? QLocale::LongFormat : QLocale::ShortFormat);
            if (date.month() == 1)
                text = QString::number(date.year());
            else if (span > 180)
                text = text.left(1);
            axis.addValueLabel(x, text);
        } else if (date.day() > 5) {
            labelled = false;
        }
    }
}

// A price axis fitted to its data: 5% room below and above, ten ticks,
// annotations every second tick.
void fitPriceAxis(ChartAxis& axis, double lowFactor = 0.95, double highFactor = 1.05)
{
    // The limits come from the data already in the chart, so the series must be filled before this
    // is called.
    axis.setMin(static_cast<float>(axis.dataMin() * lowFactor));
    axis.setMax(static_cast<float>(axis.dataMax() * highFactor));
    axis.setDecimalPlaces(2);
    // A tenth of the range, rounded to whole cents. Data from 40 to 60 gives an axis from 38 to
    // 63, a tick of 2.5 and a label every 5.
    const double tick = std::round((axis.max() - axis.min()) / 10.0 * 100.0) / 100.0;
    axis.setTickSpacing(tick);
    axis.setLabelSpacing(2.0 * tick);
}

// Relative strength index with Wilder's smoothing, one value for each bar. The first `length`
// entries stay holes, since that many changes are needed first: with 14 the first value is at
// index 14.
std::vector<double> relativeStrength(const std::vector<PriceBar>& bars, int length)
{
    std::vector<double> rsi(bars.size(), kHoleValue);
    double gain = 0.0, loss = 0.0;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const double change = bars[i].close - bars[i - 1].close;
        // Both parts are zero or positive, and at least one of them is zero, so a fall adds to the
        // losses as a positive amount.
        const double up = std::max(change, 0.0), down = std::max(-change, 0.0);
        if (i <= static_cast<std::size_t>(length)) {
            // Over the first `length` changes the sum of these fractions builds up the plain
            // average that the smoothing starts from.
            gain += up / length;
            loss += down / length;
        } else {
            // Each later change counts for one part in `length`; with 14, the old average is
            // weighted 13 and the new change 1.
            gain = (gain * (length - 1) + up) / length;
            loss = (loss * (length - 1) + down) / length;
        }
        // An average loss of zero would make the division fail, so the index is set to 100.
        // Otherwise a gain of 0.5 against a loss of 0.25 gives 100 - 100 / 3, about 66.7.
        if (i >= static_cast<std::size_t>(length))
            rsi[i] = loss == 0.0 ? 100.0 : 100.0 - 100.0 / (1.0 + gain / loss);
    }
    return rsi;
}

// A hidden read-out label of one drawn item, as the items add them.
void addReadoutLabel(ChartModel& chart, int group, int series, const QString& name)
{
    vd::modIndicators::addReadoutLabel(chart, group, series, name, name);
}

// The multiple-label read-out at point `p`: marker, each item's value in its
// label, and the header with the date and every value.
void showReadout(ChartModel& chart, int p, const QDate& date)
{
    chart.xMarker().setLinePattern(LinePattern::DashDot);
    chart.xMarker().setValue(p);
    chart.xMarker().setShowing(true);
    QString readout;
    // Goes through every label in the chart, from the last to the first, so the header names the
    // items in the reverse of the order they were added. Labels that are no read-out, such as a
    // pinned one, must be added after this call or they would be rewritten too.
    for (int i = chart.labels().Count(); i >= 1; --i) {
        ChartLabel& label = chart.labels().Item(i);
        // The label itself says which group and series it stands for, so no separate list of items
        // is kept.
        const LabelDataIndex at = label.AttachDataIndex();
        const ChartGroup& group = chart.group(at.ChartGroup);
        QString text = label.Name();
        if (group.chartType() == ChartType::Candle || group.chartType() == ChartType::HiLoOpenClose) {
            // A candle or bar item covers four series in a row from the one its label is attached
            // to, here high, low, open and close, joined by upright strokes.
            for (int s = at.Series; s < at.Series + 4; ++s)
                text += (s > at.Series ? QStringLiteral(" | ") : QString()) + money(group.y(s, p), 3);
        } else if (group.chartType() == ChartType::Bar) {
            // Volumes are counts, so they are written as whole numbers without a currency sign.
            text += QString::number(static_cast<long long>(group.y(at.Series, p)));
        } else {
            text += money(group.y(at.Series, p), 3);
        }
        label.setAttachPoint(p);
        label.setText(text);
        label.setIsShowing(true);
        readout += QStringLiteral("* ") + text + QStringLiteral(" *");
    }
    chart.setHeaderText(kLocale.toString(date, QLocale::ShortFormat) + QStringLiteral(": ") + readout);
}

// Candles (or high-low-open-close bars) of `bars` in chart group 1: high,
// low, open and close in series 1 to 4.
void addCandles(ChartModel& chart, const std::vector<PriceBar>& bars, RgbValue colour, int type = ChartType::Candle)
{
    ChartGroup& candles = chart.group(1);
    candles.setDataLayout(DataLayout::Array);
    candles.setChartType(type);
    // One style for each of the four series, all of the same colour and without point symbols.
    for (int i = 0; i < 4; ++i) {
        ChartStyle& style = candles.addStyle();
        style.setFillColour(colour);
        style.setSymbolShape(SymbolShape::None);
    }
    candles.setSeriesCount(4);
    // The count is set once, through series 1, for the four series that share the array layout.
    candles.setPointCount(1, static_cast<int>(bars.size()));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Points count from 1 and the vector from 0, so bars[0] becomes point 1.
        const int p = static_cast<int>(i) + 1;
        // This order is relied on by showReadout, and by the pinned label, which takes series 1 as
        // the high.
        candles.setY(1, p, bars[i].high);
        candles.setY(2, p, bars[i].low);
        candles.setY(3, p, bars[i].open);
        candles.setY(4, p, bars[i].close);
    }
}

// Appends one series to the group with a style of its own. Style and series are added in step, so
// the n-th style belongs to the n-th series as long as nothing else adds styles to the group.
void addLine(ChartGroup& group, const std::vector<double>& values, RgbValue colour, int pattern = LinePattern::Solid)
{
    ChartStyle& style = group.addStyle();
    style.setFillColour(colour);
    style.setLinePattern(pattern);
    style.setSymbolShape(SymbolShape::None);
    const int series = group.seriesCount() + 1;
    group.setSeriesCount(series);
    group.setPointCount(series, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Holes are not written, but they do count as points, so a line that begins late still
        // lines up with the bars by number.
        if (isValue(values[i]))
            group.setY(series, static_cast<int>(i) + 1, values[i]);
    }
}

// Volume bars of `bars` in chart group 2, on the second Y axis scaled to
// keep them in the bottom tenth, with every bar on the X axis under date
// labels and the price axis fitted.
void addVolumeAndAxes(ChartModel& chart, const std::vector<PriceBar>& bars)
{
    // Call this after addCandles, because the price axis is fitted to the data present at that
    // moment.
    const int n = static_cast<int>(bars.size());
    ChartGroup& volume = chart.group(2);
    volume.setDataLayout(DataLayout::Array);
    volume.setChartType(ChartType::Bar);
    std::vector<double> volumes;
    for (const PriceBar& bar : bars)
        volumes.push_back(bar.volume);
    // addLine only adds a series and its style; the chart type set above is what makes it bars.
    addLine(volume, volumes, rgbValue(153, 153, 153));
    chart.xAxis().setMin(1);
    chart.xAxis().setMax(n);
    chart.xAxis().setCodeSetting(1, Annotation::ValueLabels);
    // The axis gives point numbers from 1, so one is taken off for the vector. The range of 1 to n
    // keeps the index inside it.
    addDateLabels(chart.xAxis(), [&](int x) { return bars[static_cast<std::size_t>(x - 1)].date; }, 1, n);
    fitPriceAxis(chart.yAxis());
    chart.y2Axis().setMin(0);
    // With the top of the axis at ten times the largest volume, the tallest bar takes up a tenth
    // of the height.
    chart.y2Axis().setMax(chart.y2Axis().dataMax() * 10);
    chart.setPlotAreaRight(15);
}

ChartControl* newChart(int width, int height)
{
    // Made without a parent, so whoever receives the control owns it.
    auto* control = new ChartControl;
    control->resize(width, height);
    return control;
}

} // namespace

VD_RENDERABLE("chart-price-pane")
{
    ChartControl* control = newChart(960, 440);
    ChartModel& chart = control->model();
    // Batching lasts for the whole setup and is ended just before the control is returned, as in
    // the other chart scenes.
    chart.setBatched(true);
    applyScheme(chart, true);
    const auto bars = vd_tools::syntheticPrices(190, kToday, 38.0, 7);
    const int n = static_cast<int>(bars.size());
    addCandles(chart, bars, rgbValue(38, 38, 38));
    ChartGroup& averages = chart.group(2);
    averages.setChartType(ChartType::Line);
    // The 20 and 50 day averages have no full window for their first bars. The view starts at
    // point 61, after both have begun.
    addLine(averages, movingAverage(bars, 20), rgbValue(255, 135, 0));
    addLine(averages, movingAverage(bars, 50), rgbValue(0, 0, 205));
    // The trailing space matters: showReadout puts the value straight after the name.
    addReadoutLabel(chart, 1, 1, QStringLiteral("BHP - HiLoOpnCls() "));
    addReadoutLabel(chart, 2, 1, QStringLiteral("BHP - SMA (20) "));
    addReadoutLabel(chart, 2, 2, QStringLiteral("BHP - SMA (50) "));

    // Shows the last 130 of 190 points, from 61 to 190. The bars before them still feed the
    // averages.
    const int first = n - 129;
    chart.xAxis().setMin(first);
    chart.xAxis().setMax(n);
    chart.xAxis().setCodeSetting(1, Annotation::ValueLabels);
    addDateLabels(chart.xAxis(), [&](int x) { return bars[static_cast<std::size_t>(x - 1)].date; }, first, n);
    fitPriceAxis(chart.yAxis());
    // The averages are in group 2, which is on the second Y axis. Copying the limits, after the
    // first axis is fitted, keeps them on the scale of the candles; the second axis can then be
    // hidden.
    chart.y2Axis().setMin(chart.yAxis().min());
    chart.y2Axis().setMax(chart.yAxis().max());
    chart.y2Axis().setShowing(false);
    chart.setPlotAreaRight(15);
    // Point 168, which lies inside the visible range; its date is at index 167.
    const int p = n - 22;
    showReadout(chart, p, bars[static_cast<std::size_t>(p - 1)].date);
    chart.setBatched(false);
    return control;
}

VD_RENDERABLE("chart-price-pane-dense")
{
    // 2,600 days of candles and volume in a plot about 1,000 pixels wide.
    ChartControl* control = newChart(1080, 420);
    ChartModel& chart = control->model();
    chart.setBatched(true);
    applyScheme(chart, false);
    // At this length the X axis shows one letter for each month and the year in place of January.
    const auto bars = vd_tools::syntheticPrices(2600, kToday, 12.0, 11);
    addCandles(chart, bars, rgbValue(0, 0, 135));
    addVolumeAndAxes(chart, bars);
    chart.setBatched(false);
    return control;
}

VD_RENDERABLE("chart-bars-and-volume")
{
    // High-low-open-close bars over volume, in the white scheme.
    ChartControl* control = newChart(960, 400);
    ChartModel& chart = control->model();
    chart.setBatched(true);
    applyScheme(chart, false);
    // The span is 59, so the axis carries full month names.
    const auto bars = vd_tools::syntheticPrices(60, kToday, 41.0, 5);
    addCandles(chart, bars, rgbValue(0, 0, 170), ChartType::HiLoOpenClose);
    addVolumeAndAxes(chart, bars);
    addReadoutLabel(chart, 1, 1, QStringLiteral("BHP - HiLoOpnCls() "));
    addReadoutLabel(chart, 2, 1, QStringLiteral("BHP - Volume () "));
    // Point 44 and index 43 are the same bar. The read-out comes before the pinned label is added,
    // since it rewrites every label it finds.
    showReadout(chart, 44, bars[43].date);

    // A label pinned to a point by a click.
    ChartLabel& pinned = chart.labels().Add();
    pinned.setIsBatched(true);
    // Index 20 is point 21, to which the label is attached below; text and position have to be
    // changed together.
    pinned.setText(QStringLiteral("BHP - HiLoOpnCls() ") + money(bars[20].high, 3));
    pinned.setName(QStringLiteral("PERSISTENT"));
    pinned.setAttachMethod(AttachMethod::DataPoint);
    pinned.setAttachSeries(1);
    pinned.setAttachPoint(21);
    pinned.setAttachChartGroup(1);
    pinned.setAnchor(Anchor::Above | Anchor::Left);
    pinned.setOffset(20);
    pinned.setIsConnected(true);
    pinned.setBorderType(BorderType::None);
    pinned.setIsBatched(false);
    pinned.setIsShowing(true);
    chart.setBatched(false);
    return control;
}

VD_RENDERABLE("chart-oscillator-pane")
{
    ChartControl* control = newChart(960, 190);
    ChartModel& chart = control->model();
    chart.setBatched(true);
    applyScheme(chart, true);
    // The same arguments as in the price pane scene, and the same visible range below, so the two
    // pictures match day for day.
    const auto bars = vd_tools::syntheticPrices(190, kToday, 38.0, 7);
    const int n = static_cast<int>(bars.size());
    ChartGroup& group = chart.group(1);
    // The first 14 values are holes, well before the first visible point, so the line fills the
    // whole width.
    addLine(group, relativeStrength(bars, 14), rgbValue(255, 0, 0));
    // The limits at 30 and 70 are series with the same value for each bar, which makes them run
    // across the whole plot.
    addLine(group, std::vector<double>(bars.size(), 30.0), rgbValue(0, 0, 0), LinePattern::ShortDash);
    addLine(group, std::vector<double>(bars.size(), 70.0), rgbValue(0, 0, 0), LinePattern::ShortDash);
    chart.yMarker().setValue(50);
    chart.yMarker().setLinePattern(LinePattern::Dotted);
    chart.yMarker().setShowing(true);
    // The index can't leave 0 to 100, so the axis is fixed instead of fitted to the data, and the
    // 30 and 70 lines keep their place.
    chart.yAxis().setMin(0);
    chart.yAxis().setMax(100);
    chart.yAxis().setLabelSpacing(20);
    chart.yAxis().setTickSpacing(10);

    const int first = n - 129;
    chart.xAxis().setMin(first);
    chart.xAxis().setMax(n);
    chart.xAxis().setCodeSetting(1, Annotation::ValueLabels);
    addDateLabels(chart.xAxis(), [&](int x) { return bars[static_cast<std::size_t>(x - 1)].date; }, first, n);
    chart.setPlotAreaLeft(35);
    chart.setPlotAreaTop(15);
    chart.setPlotAreaRight(15);
    chart.setPlotAreaBottom(30);

    ChartLabel& title = chart.labels().Add();
    title.setIsBatched(true);
    title.setText(QStringLiteral("BHP - Relative Strength Index (14)"));
    // Attached to a position in the chart and not to a point, so the title doesn't move with the
    // data.
    title.setAttachMethod(AttachMethod::Coordinates);
    title.setAnchor(Anchor::Below | Anchor::Right);
    title.setAttachCoord(38, 3);
    title.setIsBatched(false);
    title.setIsShowing(true);
    chart.setBatched(false);
    return control;
}

VD_RENDERABLE("chart-performance")
{
    ChartControl* control = newChart(820, 420);
    ChartModel& chart = control->model();
    chart.setBatched(true);
    applyScheme(chart, false);
    // The ten slice colours of the portfolio charts.
    const RgbValue colours[] = {rgbValue(95, 158, 160), rgbValue(210, 105, 30), rgbValue(178, 34, 34),
                                rgbValue(0, 100, 0), rgbValue(72, 61, 139)};
    // NAB has only 210 days, so its line starts part of the way into the chart. No holding may
    // have more than the 300 days of the axis.
    const struct { const char* symbol; double start; std::uint32_t seed; int days; } holdings[] = {
        {"BHP", 38.0, 3, 300}, {"CBA", 96.0, 5, 300}, {"WES", 54.0, 9, 300}, {"NAB", 31.0, 13, 210}, {"WOW", 70.0, 21, 300},
    };
    const int n = 300;
    // Only the dates of this series are used. It covers the whole axis, which the shorter holding
    // does not.
    const auto calendar = vd_tools::syntheticPrices(n, kToday, 1.0, 1);
    ChartGroup& lines = chart.group(1);
    lines.setChartType(ChartType::Line);
    int k = 0;
    for (const auto& holding : holdings) {
        const auto bars = vd_tools::syntheticPrices(holding.days, kToday, holding.start, holding.seed);
        std::vector<double> closes(n, kHoleValue);
        // The closes are aligned at the end, so the latest day of each holding is the last point.
        // For NAB the first 90 entries stay holes and its line begins at point 91.
        for (std::size_t i = 0; i < bars.size(); ++i)
            closes[static_cast<std::size_t>(n) - bars.size() + i] = bars[i].close;
        // There are five colours for five holdings; a sixth holding needs a colour of its own.
        addLine(lines, closes, colours[k++]);
        ChartLabel& label = chart.labels().Add();
        label.setIsBatched(true);
        label.setText(QString::fromLatin1(holding.symbol));
        label.setName(QString::fromLatin1(holding.symbol) + QStringLiteral(" - Price: "));
        label.setAttachMethod(AttachMethod::DataPoint);
        // Read straight after addLine, the series count is the number of the line just added.
        label.setAttachSeries(lines.seriesCount());
        // Point 1 only serves until the read-out below moves the label; until then it is hidden.
        label.setAttachPoint(1);
        label.setAttachChartGroup(1);
        label.setAnchor(Anchor::Above | Anchor::Left);
        label.setOffset(20);
        label.setIsConnected(true);
        label.setBorderType(BorderType::None);
        label.setIsBatched(false);
        label.setIsShowing(false);
    }
    chart.xAxis().setCodeSetting(1, Annotation::ValueLabels);
    chart.xAxis().setMin(1);
    chart.xAxis().setMax(n);
    addDateLabels(chart.xAxis(), [&](int x) { return calendar[static_cast<std::size_t>(x - 1)].date; }, 1, n);
    fitPriceAxis(chart.yAxis());

    // The hover read-out at one day, with one holding reported missing.
    const int p = 236;
    QString readout;
    // Counts upwards, unlike showReadout, so the header lists the holdings in the order they were
    // added.
    for (int i = 1; i <= chart.labels().Count(); ++i) {
        ChartLabel& label = chart.labels().Item(i);
        label.setAttachPoint(p);
        label.setText(label.Name() + money(lines.y(label.AttachDataIndex().Series, p), 3));
        label.setIsShowing(true);
        readout += QStringLiteral("* ") + label.Text() + QStringLiteral(" *");
    }
    chart.xMarker().setLinePattern(LinePattern::DashDot);
    chart.xMarker().setValue(p);
    chart.xMarker().setShowing(true);
    // The missing holding goes on a second header line, and the plot area is moved down below to
    // make room for it.
    chart.setHeaderText(readout + QStringLiteral("\r\nMissing Data:  TLS"));
    chart.setPlotAreaTop(45);
    chart.setBatched(false);
    return control;
}

VD_RENDERABLE("chart-pie")
{
    ChartControl* control = newChart(620, 420);
    ChartModel& chart = control->model();
    chart.setBatched(true);
    applyScheme(chart, false);
    ChartGroup& pie = chart.group(1);
    pie.setChartType(ChartType::Pie);
    chart.setPieSortOrder(PieOrder::Descending);
    // QAN, ORG and AGL come to 3,064.40 of 83,900.15, about 3.7 percent, and are the slices small
    // enough for Other. NAB, the next one up, has about 6.5 percent.
    chart.setPieOtherThreshold(5.0);
    chart.setSliceOutlines(true);
    // One colour is taken for each slice by position, so there must be at least as many colours as
    // slices.
    const RgbValue colours[] = {rgbValue(95, 158, 160),  rgbValue(210, 105, 30), rgbValue(178, 34, 34), rgbValue(0, 100, 0),
                                rgbValue(72, 61, 139),   rgbValue(189, 183, 107), rgbValue(168, 168, 168), rgbValue(60, 179, 113),
                                rgbValue(205, 92, 92),   rgbValue(210, 180, 140)};
    const struct { const char* symbol; double value; } slices[] = {
        {"BHP", 24850.00}, {"CBA", 19320.50}, {"CSL", 15110.00}, {"WES", 9870.25}, {"TLS", 6205.00},
        {"NAB", 5480.00},  {"QAN", 1320.40},  {"ORG", 1104.00},  {"AGL", 640.00},
    };
    // Adds a label that shows its name and returns it, so that the caller can put in a longer
    // text. The chart keeps the label; the pointer is not to be deleted.
    auto addLabel = [&](const QString& name, int series) {
        ChartLabel& label = chart.labels().Add();
        label.setIsBatched(true);
        label.setBackgroundColor(rgbValue(255, 235, 205));
        label.setForegroundColor(rgbValue(0, 0, 0));
        label.setBorderType(BorderType::Shadow);
        label.setOffset(name == QLatin1String("Other") ? 30 : 15);
        label.setName(name);
        label.setText(name);
        // The font is changed in a copy, which takes effect only when it is set again.
        QFont font = label.Font();
        font.setPointSize(8);
        font.setBold(true);
        label.setFont(font);
        label.setAnchor(Anchor::Auto);
        label.setAttachMethod(AttachMethod::DataPoint);
        label.setAttachChartGroup(1);
        label.setAttachPoint(1);
        label.setAttachSeries(series);
        label.setIsConnected(true);
        label.setIsShowing(true);
        label.setIsBatched(false);
        return &label;
    };
    // Series 0 stands for the Other slice; the real slices are numbered from 1.
    addLabel(QStringLiteral("Other"), 0);
    for (std::size_t k = 0; k < std::size(slices); ++k)
        pie.addStyle().setFillColour(colours[k]);
    pie.setSeriesCount(static_cast<int>(std::size(slices)));
    // Each slice is a series of its own with a single point, which is why all labels are attached
    // to point 1.
    pie.setPointCount(1, 1);
    int k = 0;
    for (const auto& slice : slices) {
        ++k;
        // The slice is drawn from whole dollars while its label keeps the cents: CBA is drawn as
        // 19,321 and labelled $19,320.50.
        pie.setY(k, 1, std::round(slice.value));
        addLabel(QString::fromLatin1(slice.symbol), k)->setText(QString::fromLatin1(slice.symbol) + QStringLiteral(" - ") + money(slice.value, 2));
    }
    chart.setBatched(false);
    return control;
}
