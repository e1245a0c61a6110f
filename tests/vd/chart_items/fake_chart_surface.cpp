/*
 * Builds the widgets that stand in for the charting window and hands them out by pane number. The
 * constructor makes the oscillator view first, because pane 4 and the oscillator charts are its
 * children, then the price charts with their button panels, and the lists last. Each widget is
 * created with a parent, so the raw pointers kept in the arrays do not own anything. Since the
 * surface itself is not shown, tests ask isHidden(), which reflects the flag set on a widget, and
 * not isVisible(), which also depends on its parents.
 */
#include "tests/vd/chart_items/fake_chart_surface.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "vd/charting/chart_colour_swatches.h"
#include "vd/charting/chart_item_text.h"

namespace {

using platform::ui::ClickableLabel;

ClickableLabel* makeLabel(const char* name, int index, QWidget* parent)
{
    auto* label = new ClickableLabel(QString::fromLatin1(name), parent);
    label->setProperty("Index", index);
    return label;
}

platform::chart::ChartControl* makeChart(const char* name, int index, QWidget* parent)
{
    auto* chart = new platform::chart::ChartControl(parent);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setProperty("Index", index);
    return chart;
}

} // namespace

FakeChartSurface::FakeChartSurface()
{
    m_picOscView = makeLabel("picOscView", 0, this);
    for (int pane = 0; pane < kPriceChartCount; ++pane) {
        QWidget* frame = m_picOscView;
        // Only panes 0 to 3 have a frame, and m_picC has just four entries. Pane 4 keeps the
        // oscillator view as its frame.
        if (pane < 4)
            frame = m_picC[index(pane)] = makeLabel("picC", pane, this);
        m_C[index(pane)] = makeChart("C", pane, frame);
        makeButtonPanels(pane, frame);
    }
    for (int pane = 0; pane < kOscillatorChartCount; ++pane)
        m_cOsc[index(pane)] = makeChart("cOsc", pane, m_picOscView);
    makeLists();
}

FakeChartSurface::~FakeChartSurface() = default;

void FakeChartSurface::makeButtonPanels(int pane, QWidget* frame)
{
    ButtonPanels& made = m_panels.at(index(pane));
    made.left = makeLabel("picCControlLeft", pane, frame);
    made.right = makeLabel("picCControlRight", pane, frame);
    made.yMax = makeLabel("picCYAxisMaxCtrl", pane, frame);
    made.yMin = makeLabel("picCYAxisMinCtrl", pane, frame);
    // Codes 1 to 6 on the left panel, 7 to 12 on the right one, 13 and 14 on
    // the Y-axis Max panel, 15 and 16 on the Y-axis Min panel.
    for (int code = 1; code <= kButtonCount; ++code) {
        QWidget* panel = code <= 6 ? made.left : code <= 12 ? made.right : code <= 14 ? made.yMax : made.yMin;
        // The button for a code sits at code - 1, so code 7, the first on the right panel, is
        // entry 6. Its "Index" property holds the pane, not the code.
        made.buttons[static_cast<std::size_t>(code - 1)] = makeLabel("paneButton", pane, panel);
    }
}

void FakeChartSurface::makeLists()
{
    using namespace vd::design_columns;
    for (int pane = 0; pane < kPriceChartCount; ++pane) {
        auto* list = new platform::grid::Grid(QStringLiteral("D"), this);
        list->setIndex(pane);
        list->setImageList(&vd::imgListColours());
        list->AddColumn(QStringLiteral("Main"));
        list->AddColumn(QStringLiteral("Location"));
        list->AddColumn(QStringLiteral("Colour"));
        list->setColumnVisible(kLocation, false);
        m_D[index(pane)] = list;
    }
    m_slots = new platform::grid::Grid(QStringLiteral("OscBtmDgn"), this);
    m_slots->setImageList(&vd::imgListColours());
    m_slots->AddColumn(QStringLiteral("Main"));
    m_slots->AddColumn(QStringLiteral("Added"));
    m_slots->setColumnVisible(kAdded, false);
    // Rows start at 1, so the slot of pane 0 is row 1.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        m_slots->setCellText(slot, kMain, vd::kEmptySlotText);
}

ClickableLabel& FakeChartSurface::paneButton(int pane, int code) const
{
    // Codes run from 1 to 16. For 0 the index wraps to a huge value and for 17 it is one past the
    // end; at() throws in both cases.
    return *panels(pane).buttons.at(static_cast<std::size_t>(code - 1));
}

void FakeChartSurface::showButtonPanels(int pane, bool shown) const
{
    const ButtonPanels& shownPanels = panels(pane);
    for (ClickableLabel* panel : {shownPanels.left, shownPanels.right, shownPanels.yMax, shownPanels.yMin})
        panel->setVisible(shown);
}
