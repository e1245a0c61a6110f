// What the scenes of the chart engine share: the chart window set up over a
// price folder of its own, the pictures taken of its controls, and options
// dialogs shown with their default entries.
#pragma once

#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"

#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace chart_engine_scene {

inline const QDate kToday(2010, 6, 30);

// Runs `draw` with the chart engine set up over the price folder `folder`
// (a charting period of 150 weekdays, the clock pinned, every modal box
// answered by the empty script) once `prepare` has written the price files
// and registered the classes; then puts the core's price folder back.
template <typename Prepare, typename Draw>
QWidget* withChartEngine(const QTemporaryDir& folder, Prepare prepare, Draw draw)
{
    using namespace vd;
    const QString previous = core().PriceDataPath;
    core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
    pinClock(toOleDate(kToday));
    RegionalSettings::pin(QLocale(QStringLiteral("en_AU")));
    platform::ui::modalSeam().setScriptActive(true);
    charting().reset();
    chartItems().reset();
    modSettings::record().UserSettings.Charting.DefaultChartingPeriod = 150;
    prepare();
    modIndicators::INDICATORS_Startup();
    modIndicators::INDICATOR_Setup();
    QWidget* widget = draw(VIEW_frmCharting::loaded());
    // The pictures are taken: the windows go while the application lives.
    modIndicators::INDICATORS_Unload();
    platform::ui::resetFormInstances();
    platform::ui::modalSeam().reset();
    RegionalSettings::unpin();
    unpinClock();
    core().PriceDataPath = previous;
    return widget;
}

// A label showing what `widget` shows now.
inline QLabel* picture(QWidget& widget)
{
    auto* label = new QLabel;
    label->setPixmap(widget.grab());
    label->resize(widget.size());
    return label;
}

// The pictures of two panes, one above the other, in a widget of `width` x `height`.
inline QWidget* stacked(QWidget& top, QWidget& bottom, int width, int height)
{
    auto* both = new QWidget;
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture(top));
    layout->addWidget(picture(bottom));
    both->resize(width, height);
    return both;
}

template <typename Dialog>
QWidget* dialogWithDefaults()
{
    auto* dialog = new Dialog;
    dialog->prepare();
    return dialog;
}

} // namespace chart_engine_scene
