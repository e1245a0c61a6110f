// PLACEHOLDER: see placeholder_services.h. Without a chart view there is
// no item to show, remove or draw.
#include "vd/charting/placeholder_services.h"

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"

#include <QMetaObject>

namespace vd::charting_placeholder {

bool chartViewShowsAnyItem() { return false; }

namespace {
bool displayMode = false;
}

bool ChartDisplayMode() { return displayMode; }

void ModeSwitch(bool inChartMode)
{
    displayMode = inChartMode;
    constexpr int kChartingView = 2;
    if (platform::ui::Form* pane = platform::ui::existingFormInstance(QStringLiteral("HELP_frmQuickReference")))
        QMetaObject::invokeMethod(pane, "HELP_AutoNavigate", Q_ARG(int, kChartingView));
}

} // namespace vd::charting_placeholder

namespace vd::modCharting {

void REMOVE_ChartData(const QString& symbol, bool all)
{
    (void)symbol;
    (void)all;
}

} // namespace vd::modCharting
