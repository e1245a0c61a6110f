// Scenes of the name input box (each purpose), the date picker and the
// symbol information window.
#include "tests/tools/render_registry.h"

#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/input_box_checks.h"

namespace {

using namespace vd;

QWidget* inputBox(std::int16_t kind, const QString& text)
{
    auto* box = new CD_frmInput;
    box->prepare(kind, 30, text);
    return box;
}

} // namespace

VD_RENDERABLE("CD_frmInput-renameportfolio") { return inputBox(kRenamePortfolio, QStringLiteral("Retirement Fund")); }
VD_RENDERABLE("CD_frmInput-addwatchlist") { return inputBox(kAddWatchList, QString()); }
VD_RENDERABLE("CD_frmInput-renamewatchlist") { return inputBox(kRenameWatchList, QStringLiteral("Banks")); }
VD_RENDERABLE("CD_frmInput-addfilter") { return inputBox(kAddFilterSet, QStringLiteral("Breakouts")); }
VD_RENDERABLE("CD_frmInput-renamefilter") { return inputBox(kRenameFilterSet, QStringLiteral("Breakouts")); }
VD_RENDERABLE("CD_frmInput-addchartset") { return inputBox(kAddChartSet, QString()); }
VD_RENDERABLE("CD_frmInput-renamechartset") { return inputBox(kRenameChartSet, QStringLiteral("Daily with MACD")); }
