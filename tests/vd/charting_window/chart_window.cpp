/*
 * Binds the window hooks to the charting window and sets layout 2; the surface is looked up again
 * on each call.
 */
#include "tests/vd/charting_window/chart_window.h"

#include "tests/vd/ui_common/interface_fixture.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"

void useChartingWindow(QStringList& quickReferencePages)
{
    vd::modSettings::record().Charting.DefaultLayout = 2;
    // A registration already installed stays, so a test wanting its own must install it first.
    if (!vd::windowHooks().registerInterfaceForms)
        vd::windowHooks().registerInterfaceForms = registerStandInInterfaceForms;
    vd::windowHooks().loadedChartSurface = []() -> vd::ChartSurface& { return vd::VIEW_frmCharting::loaded(); };
    // Holds the caller's list by reference, so the list must outlive the hook.
    vd::windowHooks().showQuickReference = [&quickReferencePages](const QString& page) {
        quickReferencePages.append(page);
    };
}

vd::VIEW_frmCharting& ChartWindow::window() const { return vd::VIEW_frmCharting::loaded(); }
