// PLACEHOLDER: see placeholder_services.h. Without a chart view there is
// no item to show, remove or draw.
#include "vd/charting/placeholder_services.h"

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"

#include <QMetaObject>

namespace vd::charting_placeholder {

bool chartViewShowsAnyItem() { return false; }

namespace {
// Kept apart from ChartingContext::ChartDisplayMode, which ModeSwitch does not set.
bool displayMode = false;
}

bool ChartDisplayMode() { return displayMode; }

void ModeSwitch(bool inChartMode)
{
    // The mode is stored before the help pane is called, so code run by that call already reads
    // the new one.
    displayMode = inChartMode;
    constexpr int kChartingView = 2;
    // Only an existing pane is navigated; none is created. The method is found by name at run
    // time, so renaming it would not fail the build.
    if (platform::ui::Form* pane = platform::ui::existingFormInstance(QStringLiteral("HELP_frmQuickReference")))
        QMetaObject::invokeMethod(pane, "HELP_AutoNavigate", Q_ARG(int, kChartingView));
}

namespace {
std::int16_t zoomFirstPane = -1;
}

// Writes the same slot that vd::ChartLayoutStyle() refers to.
void Layout(std::int16_t style) { core().ViewLayoutStyle[2] = style; }

void Layout_Static() {}

// Returned by reference, so callers also set or clear the pending pane through it.
std::int16_t& ZoomFirstPane() { return zoomFirstPane; }

void hidePriceZoomMarker(int pane) { (void)pane; }

void hideOscillatorZoomMarker(int pane) { (void)pane; }

void showOnlyPinnedLabels() {}

void cChart_SaveFile() {}

void cChart_LoadFile(const QString& name) { (void)name; }

void cChart_DisplaySinglePriceChart(const QString& symbol) { (void)symbol; }

void showManageChartSets() {}

void clearPane4HasItems() {}

} // namespace vd::charting_placeholder

namespace vd::modCharting {

void REMOVE_ChartData(const QString& symbol, bool all)
{
    (void)symbol;
    (void)all;
}

} // namespace vd::modCharting
