// Test fixture: the chart panes of ChartPanes on the program's charting
// window, made and loaded on first use in the default layout (2). The
// quick-reference pages it asks for are recorded, not opened; the top
// toolbar and the quick-reference pane, which place the window, are
// stand-ins of the program's sizes unless the test installed the program's own.
#pragma once

#include "tests/vd/chart_items/chart_panes.h"

namespace vd {
class VIEW_frmCharting;
}

// Installs the charting window as the surface the chart items draw on, as
// described above; the pages it asks for go to `quickReferencePages`.
void useChartingWindow(QStringList& quickReferencePages);

class ChartWindow : public ChartPanes {
protected:
    void installSurface() override { useChartingWindow(quickReferencePages); }

    vd::VIEW_frmCharting& window() const;
    // The quick-reference pages the window navigated to, in order.
    QStringList quickReferencePages;
};
