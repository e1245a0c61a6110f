/*
 * Prepares the chart panes for the items drawn on them. An item asks for a chart group of its
 * type, the first price record to load and the X point of a date; the last two measure weekdays
 * back from today against ChartPointCount, which therefore has to be set beforehand. The group
 * choice reads the per-group counters in ChartingContext, and clearing a group or pane resets
 * those counters along with the chart's own groups, because the two must agree. The remaining
 * entry points recolour the panes, hide labels and markers, and write tool tips on the loaded
 * chart window.
 */
#include "vd/charting/modCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/ui/clickable_label.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_pictures.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modOlectraChartColours.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modDateTimeManip.h"
#include "vd/core/modSettings.h"
#include "vd/market_data/modStockData.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"

namespace vd::modCharting {

namespace {

using platform::chart::ChartModel;
namespace ChartType = platform::chart::ChartType;
namespace DataLayout = platform::chart::DataLayout;

constexpr const char* kModule = "modCharting";
const QString kPersistentLabel = QStringLiteral("PERSISTENT");

// Items of these two types own four series and four styles each and are counted by LiveBarItems,
// not LiveSeries, so many steps below branch on this test.
bool isBarOrCandle(int chartType) { return chartType == ChartType::HiLoOpenClose || chartType == ChartType::Candle; }

// Weekdays from `date` to today, a weekend today counting as the Friday before.
std::int32_t weekdaysToToday(OleDate date)
{
    return modDateTimeManip::DateDiff_MinusWeekends(date, currentDateTime(), true);
}

// The third pass of the group choice: re-type a group whose items are all
// gone. False when the group still holds items.
bool retypeEmptiedGroup(ChartModel& chart, ChartGroupCounters& counters, int group, int chartType)
{
    // Emptiness is judged by the counter that fits the group's present type: LiveSeries for lines
    // and volume bars, LiveBarItems for bars and candles. When the answer is false, neither the
    // group nor its counters have been touched.
    auto& chartGroup = chart.group(group);
    if (counters.LiveSeries == 0 && !isBarOrCandle(chartGroup.chartType())) {
        counters.SeriesCount = 0;
    } else if (counters.LiveBarItems == 0 && isBarOrCandle(chartGroup.chartType())) {
        counters.BarItemCount = 0;
    } else {
        return false;
    }
    // The old series go before the type changes, so none of them is left to be drawn as the new
    // type.
    chartGroup.setSeriesCount(0);
    chartGroup.setChartType(chartType);
    return true;
}

// Hides every chart label of `chart` not pinned by a click.
void hideUnpinnedLabels(ChartModel& chart)
{
    auto& labels = chart.labels();
    // Label positions run from 1 to Count() inclusive.
    for (int i = 1; i <= labels.Count(); ++i) {
        if (labels.Item(i).Name() != kPersistentLabel)
            labels.Item(i).setIsShowing(false);
    }
}

// Hides the X marker and empties the header of price panes 0 to 3, hiding
// their unpinned labels too when asked.
void tidyPricePanes(bool hideLabels)
{
    // Pane 4, the price pane of the oscillator view, is left as it is.
    for (int pane = 0; pane < 4; ++pane) {
        ChartModel& chart = priceChart(pane);
        chart.xMarker().setShowing(false);
        chart.setHeaderText(QString());
        if (hideLabels)
            hideUnpinnedLabels(chart);
    }
}

void hideOscillatorMarkers()
{
    for (int pane = 0; pane < ChartSurface::kOscillatorChartCount; ++pane)
        oscillatorChart(pane).xMarker().setShowing(false);
}

// The three panel fields are picture names resolved through chart_pictures; the other four are
// packed colours set directly on the widgets and charts.
struct SchemeColours {
    const char* leftPanel;
    const char* rightPanel;
    const char* axisPanel;
    platform::chart::RgbValue frame;
    platform::chart::RgbValue chartArea;
    platform::chart::RgbValue plotArea;
    platform::chart::RgbValue control;
};

using platform::chart::rgbValue;

// The position in the array is the scheme number, so the order of the entries must match the 0 and
// 1 that callers pass.
const SchemeColours kSchemes[2] = {
    {"CHARTING_CONTROLPANELLEFT_VDDEFAULT", "CHARTING_CONTROLPANELRIGHT_VDDEFAULT", "CHARTING_AXISCTRL_VD",
     rgbValue(192, 192, 192), rgbValue(192, 192, 192), rgbValue(221, 221, 238), rgbValue(192, 192, 192)},
    {"CHARTING_CONTROLPANELLEFT_WHITE", "CHARTING_CONTROLPANELRIGHT_WHITE", "CHARTING_AXISCTRL_WHITE",
     rgbValue(255, 255, 255), rgbValue(255, 255, 255), rgbValue(255, 255, 255), rgbValue(255, 255, 255)},
};

void paintChart(ChartModel& chart, const SchemeColours& scheme)
{
    chart.setChartAreaBackground(scheme.chartArea);
    chart.setPlotAreaBackground(scheme.plotArea);
    chart.setBackgroundColour(scheme.control);
}

void setFrameBackground(QWidget& frame, platform::chart::RgbValue colour)
{
    // The style rule selects the frame by its object name, so the frame must have one that no
    // widget inside it shares.
    const QColor qt = platform::chart::toQColor(colour);
    // Only the frame itself: a plain rule would reach the charts and panels inside it.
    frame.setStyleSheet(QStringLiteral("#%1 { background-color: %2; }").arg(frame.objectName(), qt.name()));
    // The style sheet does the painting; the property keeps the packed colour readable on the
    // widget.
    frame.setProperty("BackColor", static_cast<int>(colour));
}

void paintButtonPanels(const ChartSurface& window, int pane, const SchemeColours& scheme)
{
    window.picCControlLeft(pane).setPicture(chart_pictures::picture(QString::fromLatin1(scheme.leftPanel)));
    window.picCControlRight(pane).setPicture(chart_pictures::picture(QString::fromLatin1(scheme.rightPanel)));
    window.picCYAxisMaxCtrl(pane).setPicture(chart_pictures::picture(QString::fromLatin1(scheme.axisPanel)));
    window.picCYAxisMinCtrl(pane).setPicture(chart_pictures::picture(QString::fromLatin1(scheme.axisPanel)));
}

} // namespace

QString chartingErrorText(const QString& symbol)
{
    return QStringLiteral("[CHARTING ERROR] An error has occured when adding ") + symbol + QStringLiteral(" to the chart.");
}

QString futureDataMessage()
{
    return QStringLiteral(
        "The data for this symbol appears to extend beyond todays date. The most likely cause of this is a "
        "modification to the system clock. However if this is not the case please contact Pemrick Solutions to "
        "attend to this problem.");
}

// Tries three passes in a fixed order: a group that already has the type, then a free group, then
// a group whose items are all gone. Matching first lets items of one type share a group instead of
// using up both. Example: with lines in group 1 and group 2 free, a candle request finds no match,
// skips group 1 in the second pass, types group 2 and returns 2. The counters are not raised here;
// that is left to the caller.
std::int16_t cChart_DetermineChartGroup(std::int16_t pane, std::int16_t chartType)
{
    return guarded(kModule, "cChart_DetermineChartGroup", [&]() -> std::int16_t {
        ChartModel& chart = priceChart(pane);
        ChartPaneRecord& state = paneState(pane);
        for (int group = 1; group <= 2; ++group) {
            if (chart.group(group).chartType() == chartType)
                return static_cast<std::int16_t>(group);
        }
        for (int group = 1; group <= 2; ++group) {
            auto& chartGroup = chart.group(group);
            if (chartGroup.chartType() != ChartType::Free)
                continue;
            // Volume, high-low and candle items switch the free group to the array layout before
            // the type is set; a line keeps the layout the group has, which cChart_Clear sets to
            // General.
            if (chartType == ChartType::Bar || isBarOrCandle(chartType))
                chartGroup.setDataLayout(DataLayout::Array);
            chartGroup.setChartType(chartType);
            return static_cast<std::int16_t>(group);
        }
        for (int group = 1; group <= 2; ++group) {
            if (retypeEmptiedGroup(chart, state.group(group), group, chartType))
                return static_cast<std::int16_t>(group);
        }
        // Both groups still hold items of other types, so the caller must be ready for 0, which is
        // not a valid group number.
        return std::int16_t{0};
    });
}

// Works out how many leading records fall before the charting period and skips them. With 100
// points and a first record 150 weekdays back, the result is 150 - 100 + 2 = 52, and record 52
// lies on point 100 - 150 + 52 - 1 = 1. This assumes one record per weekday.
std::int32_t cChart_DetermineStartRecord(const QString& symbol)
{
    return guarded(kModule, "cChart_DetermineStartRecord", [&]() -> std::int32_t {
        const PriceRecord first = modStockData::READ_FirstRecord(symbol);
        if (isErrorRecord(first)) {
            CD_frmExceptionHandler::EXCEPTION_Add(chartingErrorText(symbol));
            return -1;
        }
        const std::int32_t weekdays = weekdaysToToday(first.Date);
        // A negative distance means that the first date lies after today.
        if (weekdays < 0) {
            CD_frmMsgbox::VD_Msgbox(futureDataMessage(), CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return -1;
        }
        const std::int32_t count = charting().ChartPointCount;
        // Record r lies on X point count - weekdays + r - 1.
        return weekdays < count ? 1 : weekdays - count + 2;
    });
}

// Subtracts the date's distance in weekdays from the last point: with 100 points, a date 20
// weekdays back lies on point 80 and today on 100. The result is not clamped, so a date 100 or
// more weekdays back gives 0 or less, and a future date can give more than 100.
std::int32_t cChart_DetermineStartChartPoint(OleDate date, std::int16_t pane, bool noUpdate)
{
    return guarded(kModule, "cChart_DetermineStartChartPoint", [&]() -> std::int32_t {
        const std::int32_t point = charting().ChartPointCount - weekdaysToToday(date);
        if (!noUpdate) {
            ChartPaneRecord& state = paneState(pane);
            // FirstPoint 0 means that no item has been placed yet, so the first item sets it and
            // later ones can only lower it. The pane thus begins at its earliest item.
            if (state.FirstPoint == 0 || state.FirstPoint > point)
                state.FirstPoint = toInt16(point);
        }
        return point;
    });
}

// Group 0 frees the whole pane and returns early; otherwise a single group is freed while the
// other group, the X range and the zoom stack stay as they are.
void cChart_Clear(std::int16_t pane, std::int16_t chartGroup, bool otherGroupInUse)
{
    guarded(kModule, "cChart_Clear", [&] {
        ChartModel& chart = priceChart(pane);
        // The read-out header spoke of what was drawn.
        chart.setHeaderText(QString());
        ChartPaneRecord& state = paneState(pane);
        if (chartGroup == 0) {
            for (int group = 1; group <= 2; ++group) {
                auto& target = chart.group(group);
                ChartGroupCounters& counters = state.group(group);
                // The counters have to be reset while the old chart type is still readable, since
                // the type is set to Free further down.
                if (target.chartType() == ChartType::Line || target.chartType() == ChartType::Bar) {
                    counters.SeriesCount = counters.LiveSeries = 0;
                } else if (isBarOrCandle(target.chartType())) {
                    counters.BarItemCount = counters.LiveBarItems = counters.SeriesCount = 0;
                }
                target.setDataLayout(DataLayout::General);
                target.setSeriesCount(0);
                target.setChartType(ChartType::Free);
                // The X axis goes back to the full charting period, from point 1 to today.
                chart.xAxis().setMax(charting().ChartPointCount);
                chart.xAxis().setMin(1);
                // Group 1 belongs to axis 2 and group 2 to axis 3, hence the offset of one.
                chart.axis(group + 1).setShowing(false);
                chart.labels().RemoveAll();
                target.removeAllStyles();
            }
            // Pane 4's view fields also span the oscillator panes: they stay.
            // Any other pane starts afresh, its zoom stack too, so that a
            // zoom clear returns to what the pane shows after its redraw.
            if (pane != 4) {
                state.LastPoint = state.FirstPoint = 0;
                state.HomeMax = state.HomeMin = 0;
                // One placeholder entry remains, because index 0 of a zoom stack is reserved and
                // the base range belongs at index 1.
                charting().ZoomStacks.at(static_cast<std::size_t>(pane)).assign(1, ZoomStackEntry{});
            }
            return;
        }
        auto& target = chart.group(chartGroup);
        target.setSeriesCount(0);
        target.setChartType(ChartType::Free);
        target.setDataLayout(DataLayout::General);
        target.removeAllStyles();
        state.group(chartGroup) = ChartGroupCounters{};
        auto& labels = chart.labels();
        // The count is read anew on each turn and the index advances only when nothing was
        // removed; otherwise the label that moved into the gap would be skipped.
        for (int i = 1; i <= labels.Count();) {
            if (labels.Item(i).AttachDataIndex().ChartGroup == chartGroup)
                labels.Remove(i); // the next label moved into position i
            else
                ++i;
        }
        if (chartGroup == 1 && otherGroupInUse) {
            // An empty, hidden group 1 that still spans the charting period.
            target.setSeriesCount(1);
            // The series has to exist before its points can be set, so this follows the series
            // count of 1.
            target.setPointCount(1, charting().ChartPointCount);
            chart.yAxis().setShowing(false);
        }
    });
}

// The colour index goes through the chart colour table, where anything outside 2 to 26 gives
// black. The series number counts from 1.
void cChart_ChangeChartColour(std::int16_t pane, std::int16_t chartGroup, std::int16_t series,
                              std::int16_t colourIndex)
{
    guarded(kModule, "cChart_ChangeChartColour", [&] {
        const std::int32_t colour = modOlectraChartColours::DetermineChartElementColour(colourIndex);
        auto& group = priceChart(pane).group(chartGroup);
        // A bar or candle item owns four styles; its colour sits on the first.
        const int style = isBarOrCandle(group.chartType()) ? (series - 1) * 4 + 1 : series;
        group.style(style).setLineColour(colour);
    });
}

void cChart_SetColourScheme(std::int16_t scheme)
{
    guarded(kModule, "cChart_SetColourScheme", [&] {
        // The number is checked before it indexes the scheme table, which has just two entries.
        if (scheme != 0 && scheme != 1)
            return;
        const SchemeColours& colours = kSchemes[scheme];
        const ChartSurface& window = loadedChartSurface();
        for (int pane = 0; pane < ChartSurface::kPriceChartCount; ++pane) {
            paintButtonPanels(window, pane, colours);
            // Panes 0 to 3 have a frame of their own, while pane 4 stands in the oscillator view.
            // The cast gives both branches the common type QWidget&.
            setFrameBackground(pane < 4 ? static_cast<QWidget&>(window.picC(pane)) : window.picOscView(),
                               colours.frame);
            paintChart(window.C(pane).model(), colours);
        }
        for (int pane = 0; pane < ChartSurface::kOscillatorChartCount; ++pane)
            paintChart(window.cOsc(pane).model(), colours);
    });
}

// The modes differ in what they leave standing: 0 and 3 hide unpinned labels and all markers, 1
// hides the markers but keeps the labels, and 2 hides the labels but keeps the oscillator markers.
// Pinned labels survive in each mode, and the mode itself is not changed here.
void cChart_ChangeLabels()
{
    guarded(kModule, "cChart_ChangeLabels", [] {
        switch (charting().ChartLabelMode) {
        case 0:
        case 3:
            tidyPricePanes(true);
            hideOscillatorMarkers();
            break;
        case 1:
            tidyPricePanes(false);
            hideOscillatorMarkers();
            break;
        case 2:
            tidyPricePanes(true);
            break;
        default:
            break;
        }
    });
}

// The step sizes are baked into the texts, so this has to run again after the zoom settings
// change.
void cChart_FixToolTips()
{
    guarded(kModule, "cChart_FixToolTips", [] {
        const auto& steps = modSettings::record().UserSettings.Charting;
        const QString expand = QString::number(steps.ZOOM_ViewExpand);
        const QString contract = QString::number(steps.ZOOM_ViewContract);
        const QString scroll = QString::number(steps.ZOOM_ViewScroll);
        // Action codes 1 to 12: plus, two-plus, minus, two-minus, frame, two-frame; left then right.
        const QString words[3] = {QStringLiteral("expand %1 side (%2) days"), QStringLiteral("contract %1 side (%2) days"),
                                  QStringLiteral("scroll %1 (%2) days")};
        // This order must match that of the words above, as one index picks from both.
        const QString counts[3] = {expand, contract, scroll};
        const ChartSurface& window = loadedChartSurface();
        for (int pane = 0; pane < ChartSurface::kPriceChartCount; ++pane) {
            for (int code = 1; code <= 12; ++code) {
                // The six codes of a side form three pairs, and the second code of a pair uses the
                // configured count. Code 8 gives (7 % 6) / 2 = 0 with an odd 7, so with an expand
                // step of 5 it reads "expand right side (5) days".
                const int kind = ((code - 1) % 6) / 2;
                const bool two = (code - 1) % 2 == 1;
                const QString side = code <= 6 ? QStringLiteral("left") : QStringLiteral("right");
                window.paneButton(pane, code)
                    .setToolTip(words[kind].arg(side, two ? counts[kind] : QStringLiteral("1")));
            }
        }
    });
}

} // namespace vd::modCharting
