/*
 * Builds the charting window and hands out its charts to the rest of the program. The constructor
 * makes the frames, charts, button panels and design lists, and Form_Load then fixes the number of
 * chart points and fits the window. priceChart and oscillatorChart reach a chart through loaded(),
 * which creates the window if needed and loads it, so the first request for a chart can bring the
 * whole window into being.
 */
#include "vd/charting/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/chart_colour_swatches.h"
#include "vd/charting/charting_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <algorithm>

namespace vd {

namespace {

constexpr const char* kModule = "VIEW_frmCharting";
const QString kFormName = QStringLiteral("VIEW_frmCharting");

// Ordered by button code, with code 1 at position 0. makeButtonPanels assigns panels by ranges of
// these codes, so moving a name also means checking the ranges there.
constexpr std::array<const char*, pane_buttons::kCount> kButtonNames{
    "lblLeftPlus",      "lblLeftTwoPlus",   "lblLeftMinus",    "lblLeftTwoMinus",
    "lblLeftFrame",     "lblLeftTwoFrame",  "lblRightPlus",    "lblRightTwoPlus",
    "lblRightMinus",    "lblRightTwoMinus", "lblRightFrame",   "lblRightTwoFrame",
    "lblLYAxisMaxUp",   "lblLYAxisMaxDown", "lblLYAxisMinUp",  "lblLYAxisMinDown",
};

platform::ui::ClickableLabel* makeLabel(const QString& name, int index, QWidget* parent)
{
    // The parent widget owns the label and deletes it, as Qt does for child widgets; the pointers
    // kept in this class do not own anything.
    auto* label = new platform::ui::ClickableLabel(name, parent);
    // Labels of different panes share one name, and this property tells them apart.
    label->setProperty("Index", index);
    return label;
}

} // namespace

// Codes run from 1. Code 0 becomes a huge index after the cast, so at() throws instead of reading
// outside the table.
const char* pane_buttons::buttonName(int code) { return kButtonNames.at(static_cast<std::size_t>(code - 1)); }

VIEW_frmCharting::VIEW_frmCharting() : Form(kFormName, Placement::Hosted)
{
    // Has to come first: the chart of pane 4 and all oscillator charts are created as its
    // children.
    m_picOscView = makeLabel(QStringLiteral("picOscView"), 0, this);
    for (int pane = 0; pane < kPriceChartCount; ++pane)
        makePriceChart(pane);
    for (int pane = 0; pane < kOscillatorChartCount; ++pane) {
        auto* chart = new platform::chart::ChartControl(m_picOscView);
        chart->setObjectName(QStringLiteral("cOsc"));
        chart->setProperty("Index", pane);
        m_cOsc[static_cast<std::size_t>(pane)] = chart;
    }
    makeDesignLists();
}

VIEW_frmCharting::~VIEW_frmCharting() = default;

void VIEW_frmCharting::makePriceChart(int pane)
{
    // Panes 0 to 3 stand in their frames; pane 4 in the oscillator view.
    QWidget* frame = m_picOscView;
    // Only panes 0 to 3 get a frame of their own and an entry in m_picC; for pane 4 the frame
    // remains picOscView.
    if (pane < 4) {
        auto* picture = makeLabel(QStringLiteral("picC"), pane, this);
        m_picC[static_cast<std::size_t>(pane)] = picture;
        frame = picture;
    }
    auto* chart = new platform::chart::ChartControl(frame);
    chart->setObjectName(QStringLiteral("C"));
    chart->setProperty("Index", pane);
    m_C[static_cast<std::size_t>(pane)] = chart;
    // The panels are made after the chart with the same parent, and Qt stacks later siblings on
    // top, so they lie above the chart and not behind it.
    makeButtonPanels(pane, frame);
}

void VIEW_frmCharting::makeButtonPanels(int pane, QWidget* parent)
{
    ButtonPanels& panels = m_panels.at(static_cast<std::size_t>(pane));
    panels.left = makeLabel(QStringLiteral("picCControlLeft"), pane, parent);
    panels.right = makeLabel(QStringLiteral("picCControlRight"), pane, parent);
    panels.yMax = makeLabel(QStringLiteral("picCYAxisMaxCtrl"), pane, parent);
    panels.yMin = makeLabel(QStringLiteral("picCYAxisMinCtrl"), pane, parent);
    for (int code = 1; code <= pane_buttons::kCount; ++code) {
        // Codes 1 to 6 go to the left panel, 7 to 12 to the right, 13 and 14 to the Y maximum and
        // the rest to the Y minimum. Code 8, lblRightTwoPlus, thus lands in the right panel.
        QWidget* panel = code <= 6 ? panels.left : code <= 12 ? panels.right : code <= 14 ? panels.yMax : panels.yMin;
        panels.buttons[static_cast<std::size_t>(code - 1)] =
            makeLabel(QString::fromLatin1(pane_buttons::buttonName(code)), pane, panel);
    }
}

void VIEW_frmCharting::makeDesignLists()
{
    for (int pane = 0; pane < kPriceChartCount; ++pane) {
        auto* list = new platform::grid::Grid(QStringLiteral("D"), this);
        list->setIndex(pane);
        list->setImageList(&imgListColours());
        list->AddColumn(QStringLiteral("Main"));
        list->AddColumn(QStringLiteral("Location"), QString(), platform::grid::kHeaderLeft, -1, -1, false);
        list->AddColumn(QStringLiteral("Colour"));
        m_D[static_cast<std::size_t>(pane)] = list;
    }
    m_slots = new platform::grid::Grid(QStringLiteral("OscBtmDgn"), this);
    m_slots->setImageList(&imgListColours());
    m_slots->AddColumn(QStringLiteral("Main"));
    m_slots->AddColumn(QStringLiteral("Added"), QString(), platform::grid::kHeaderLeft, -1, -1, false);
    for (int row = 1; row <= kSlotCount; ++row) {
        // Grid rows count from 1, and a row must exist before its cells can be filled. Every slot
        // gets its row here, so row n always stands for slot n at start.
        m_slots->AddRow();
        m_slots->setCellText(row, design_columns::kMain, kEmptySlotText);
        m_slots->setCellTextFormat(row, design_columns::kMain, kSlotTextFormat);
        m_slots->setCellIcon(row, design_columns::kMain, kEmptySlotIcon);
    }
}

platform::ui::ClickableLabel& VIEW_frmCharting::paneButton(int pane, int code) const
{
    // Pane counts from 0 but code from 1, hence the subtraction for the code alone. Both look-ups
    // throw when out of range.
    return *m_panels.at(static_cast<std::size_t>(pane)).buttons.at(static_cast<std::size_t>(code - 1));
}

void VIEW_frmCharting::showButtonPanels(int pane, bool shown) const
{
    // Hiding a panel hides its buttons as well, since they are its child widgets; their own
    // visibility settings are kept for when it is shown again.
    const ButtonPanels& panels = m_panels.at(static_cast<std::size_t>(pane));
    for (QWidget* panel : {static_cast<QWidget*>(panels.left), static_cast<QWidget*>(panels.right),
                           static_cast<QWidget*>(panels.yMax), static_cast<QWidget*>(panels.yMin)})
        panel->setVisible(shown);
}

VIEW_frmCharting& VIEW_frmCharting::instance()
{
    // The factory is registered while no window exists, so that formInstance can build one on
    // demand. Once there is a window, that same one is returned.
    if (!platform::ui::existingFormInstance(kFormName))
        platform::ui::registerFormFactory(kFormName, [] { return std::make_unique<VIEW_frmCharting>(); });
    return static_cast<VIEW_frmCharting&>(*platform::ui::formInstance(kFormName));
}

VIEW_frmCharting& VIEW_frmCharting::loaded()
{
    VIEW_frmCharting& window = instance();
    // Runs on every access, not just the first. Code that needs the window without loading it has
    // to use instance() instead.
    window.Load();
    return window;
}

platform::chart::ChartModel& priceChart(int pane) { return VIEW_frmCharting::loaded().C(pane).model(); }

platform::chart::ChartModel& oscillatorChart(int pane) { return VIEW_frmCharting::loaded().cOsc(pane).model(); }

void VIEW_frmCharting::Form_Load()
{
    guarded(kModule, "Form_Load", [this] {
        // The charting period is fixed for the run; below the settings
        // dialog's own minimum the engine's arithmetic has no room.
        const std::int32_t period = modSettings::record().UserSettings.Charting.DefaultChartingPeriod;
        // A stored period below the minimum, such as 0, is raised to kMinChartPointCount.
        // INDICATOR_Setup takes both the X axis length and the size of the date table from this
        // value, so it must be set before they are.
        charting().ChartPointCount = std::max(period, kMinChartPointCount);
        UTIL_modForm::FORMS_FitView(*this);
    });
}

} // namespace vd
