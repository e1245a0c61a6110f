// The read-outs of the oscillator view: one X point carried across its price
// pane and its four oscillator panes (label mode 2), or cleared (mode 0).
// The price pane 4 carries the labels and the header whichever pane the
// pointer is over.
#include "platform/chart/chart_model.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/chart_items/readout_labels.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/fatal_error.h"

#include <cmath>

namespace vd::modOscillators {

namespace {

using platform::chart::ChartModel;

int toPixels(double twips) { return static_cast<int>(platform::ui::roundHalfEven(twips / platform::ui::kTwipsPerPixel)); }

void showMarker(ChartModel& chart, int point)
{
    auto& marker = chart.xMarker();
    marker.setLinePattern(7);
    marker.setAttachMethod(2);
    marker.setValue(point);
    marker.setShowing(true);
}

void setTitle(int pane, int point, bool noPoint)
{
    if (!chartItems().OscillatorPanes.Used.at(static_cast<std::size_t>(pane)))
        return;
    auto& labels = oscillatorChart(pane).labels();
    if (labels.Count() >= 1)
        labels.Item(1).setText(OSCILLATOR_ReturnChartTitle(static_cast<std::int16_t>(pane), point, noPoint));
}

void multipleReadout(std::int16_t pane, int xPix, int yPix)
{
    ChartModel& price = priceChart(kOscillatorViewPane);
    const ChartModel& converter = pane == kOscillatorViewPane ? price : oscillatorChart(pane);
    double x = converter.pixelToData(1, xPix, yPix).x;
    x = std::clamp(x, price.xAxis().min(), price.xAxis().max());
    const int point = static_cast<int>(std::trunc(x));
    showMarker(price, point);
    for (int k = 0; k < kOscillatorPaneCount; ++k) {
        showMarker(oscillatorChart(k), point);
        setTitle(k, point, false);
    }
    if (price.labels().Count() == 0)
        price.xMarker().setShowing(false);
    price.setHeaderText(readouts::headerText(readouts::multipleLabelPass(price, point), point));
}

void clearReadout()
{
    ChartModel& price = priceChart(kOscillatorViewPane);
    if (charting().ChartZoomMode != 1) {
        auto& labels = price.labels();
        for (int k = 1; k <= labels.Count(); ++k)
            labels.Item(k).setIsShowing(false);
        price.xMarker().setShowing(false);
        for (int k = 0; k < kOscillatorPaneCount; ++k) {
            setTitle(k, 0, true);
            oscillatorChart(k).xMarker().setShowing(false);
        }
    }
    price.setHeaderText(QString());
}

void setBatched(bool batched, bool withOscillators)
{
    priceChart(kOscillatorViewPane).setBatched(batched);
    if (withOscillators)
        for (int k = 0; k < kOscillatorPaneCount; ++k)
            oscillatorChart(k).setBatched(batched);
}

} // namespace

void OSCILLATOR_MouseMove(std::int16_t pane, std::int16_t button, std::int16_t /*shift*/, double x, double y)
{
    guarded("modOscillators", "OSCILLATOR_MouseMove", [&] {
        const int xPix = toPixels(x);
        const int yPix = toPixels(y);
        if (button != 0)
            return;
        const std::int16_t mode = charting().ChartLabelMode;
        if (mode != 0 && mode != 2)
            return;
        // The labels and header are pane 4's even when the pointer is over an
        // oscillator pane while pane 4 holds no items.
        const bool multiple = mode == 2;
        setBatched(true, multiple);
        if (multiple)
            multipleReadout(pane, xPix, yPix);
        else
            clearReadout();
        setBatched(false, multiple);
    });
}

QString OSCILLATOR_ReturnChartTitle(std::int16_t pane, std::int32_t point, bool noPoint)
{
    return guarded("modOscillators", "OSCILLATOR_ReturnChartTitle", [&] {
        const QString& title = chartItems().OscillatorPanes.Title.at(static_cast<std::size_t>(pane));
        // The title is a ChartItemText whose name may be the long name.
        const QString name = readChartItemText(title).shortName;
        IndicatorEntry* entry = chartItems().Registry.findByEitherName(name);
        return entry ? entry->Handler->OSCILLATOR_GenerateChartTitle(pane, point, noPoint) : QString();
    });
}

} // namespace vd::modOscillators
