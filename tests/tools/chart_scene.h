// Scene support shared by the render tool's chart scenes: the chart engine
// set up over made-up prices in a folder of the tool's own, with the clock
// pinned to Wednesday 30 June 2010, en_AU regional settings, every modal box
// answered by an empty script and the quick-reference pane left alone; taken
// down again once the picture is made.
#pragma once

#include "vd/chart_items/IndicatorRegistry.h"

#include <QDate>
#include <QString>

#include <functional>

class QLabel;
class QWidget;
namespace platform::grid {
class Grid;
}
namespace vd {
class VIEW_frmCharting;
}

namespace vd_tools {

// The day the chart scenes are drawn on.
inline const QDate kSceneToday(2010, 6, 30);

// An options dialog showing its default entries.
template <typename Dialog>
QWidget* dialogWithDefaults()
{
    auto* dialog = new Dialog;
    dialog->prepare();
    return dialog;
}

struct ChartScene {
    // Registers the item classes the scene draws with.
    std::function<void(vd::IndicatorFactories&)> registerItems;
    // Writes the price files (into vd::core().PriceDataPath).
    std::function<void()> writePrices;
};

// Runs `draw` on the loaded charting window and returns its picture widget.
QWidget* withChartEngine(const ChartScene& scene, const std::function<QWidget*(vd::VIEW_frmCharting&)>& draw);

// The chart test items over BHP and RIO, 400 weekdays each.
ChartScene testItemScene();

// Appends a design row (pending) for the item with `colour`.
void addDesignRow(platform::grid::Grid& list, const QString& symbol, const QString& shortName, const QString& options,
                  int colour);

// A label showing what the widget shows now.
QLabel* pictureOf(QWidget& widget);

} // namespace vd_tools
