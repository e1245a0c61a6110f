/*
 * Builds the charting window and moves it between layouts and between chart and design mode. The
 * constructor makes the panes, lists, buttons and timers once. Loading fills the palettes, places
 * the fixed parts and calls Layout, which stores the style, places that style's elements and ends
 * in ModeSwitch, which shows the ones belonging to the mode. ChartLayoutStyle and
 * charting().ChartDisplayMode carry the state between these steps. Rectangles are worked out in
 * twips by chart_geometry, from control sizes converted out of pixels where needed.
 */
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/charting/chart_colour_swatches.h"
#include "vd/charting_window/chart_design_operations.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/chart_pictures.h"
#include "vd/charting/chart_window_geometry.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/ui_common/modListView.h"
#include "vd/ui_common/modScreenRes.h"

#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vd {

namespace {

constexpr const char* kModule = "VIEW_frmCharting";
const QString kFormName = QStringLiteral("VIEW_frmCharting");
constexpr int kRepeatInterval = 50; // milliseconds between the steps of a held pane button
constexpr int kColourColumnWidth = 32;
constexpr int kPaletteIcon = 6;     // of the shared image list
constexpr std::int16_t kDefaultLayout = 2;
// Styles 0 to 3 show panes 0 to the style number; this one shows the oscillator view instead.
constexpr std::int16_t kOscillatorLayout = 4;

using chart_geometry::TwipRect;
using platform::ui::placeTwips;

// The order is the button code less one: 1 to 6 left panel, 7 to 12 right panel, 13 and 14 Y
// maximum, 15 and 16 Y minimum. makeButtonPanels splits the codes at the same bounds, so moving a
// name here puts it on another panel.
constexpr std::array<const char*, pane_buttons::kCount> kButtonNames{
    "lblLeftPlus",      "lblLeftTwoPlus",   "lblLeftMinus",    "lblLeftTwoMinus",
    "lblLeftFrame",     "lblLeftTwoFrame",  "lblRightPlus",    "lblRightTwoPlus",
    "lblRightMinus",    "lblRightTwoMinus", "lblRightFrame",   "lblRightTwoFrame",
    "lblLYAxisMaxUp",   "lblLYAxisMaxDown", "lblLYAxisMinUp",  "lblLYAxisMinDown",
};

// Controls of different panes share one object name, so the Index property is what tells them
// apart. Controls that exist once get 0.
platform::ui::ClickableLabel* makeLabel(const QString& name, int index, QWidget* parent)
{
    auto* label = new platform::ui::ClickableLabel(name, parent);
    label->setProperty("Index", index);
    return label;
}

// The look every grid of the window shares.
void styleList(platform::grid::Grid& list)
{
    list.setHeaderVisible(false);
    list.setBackColor(Qt::white);
    list.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

} // namespace

// Codes run from 1 to kCount. For any other code, 0 included, at() throws std::out_of_range.
const char* pane_buttons::buttonName(int code) { return kButtonNames.at(static_cast<std::size_t>(code - 1)); }

VIEW_frmCharting::VIEW_frmCharting() : Form(kFormName, Placement::Hosted)
{
    // Made before the panes because the last price chart and the oscillator charts are its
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
    makeDesignBar();
    m_tmrcChart = new QTimer(this);
    m_tmrAxesCtrl = new QTimer(this);
    for (QTimer* timer : {m_tmrcChart, m_tmrAxesCtrl})
        timer->setInterval(kRepeatInterval);
    connect(m_tmrcChart, &QTimer::timeout, this, &VIEW_frmCharting::tmrcChart_Timer);
    connect(m_tmrAxesCtrl, &QTimer::timeout, this, &VIEW_frmCharting::tmrAxesCtrl_Timer);
    connectDesignLists();
    connectPanes();
    // Code that knows only the ChartSurface interface reaches the window through this hook. It
    // goes through loaded(), so Load is called on the window before the caller gets it.
    windowHooks().loadedChartSurface = []() -> ChartSurface& { return VIEW_frmCharting::loaded(); };
}

VIEW_frmCharting::~VIEW_frmCharting() = default;

// Needs m_picOscView to exist. The button panels get the same parent as the chart, so they move
// and hide together with the frame.
void VIEW_frmCharting::makePriceChart(int pane)
{
    // Panes 0 to 3 stand in their frames; pane 4 in the oscillator view.
    QWidget* frame = m_picOscView;
    if (pane < 4) {
        auto* picture = makeLabel(QStringLiteral("picC"), pane, this);
        m_picC[static_cast<std::size_t>(pane)] = picture;
        frame = picture;
    }
    auto* chart = new platform::chart::ChartControl(frame);
    chart->setObjectName(QStringLiteral("C"));
    chart->setProperty("Index", pane);
    m_C[static_cast<std::size_t>(pane)] = chart;
    makeButtonPanels(pane, frame);
}

// The panels are children of the frame and the buttons children of their panel, so hiding a panel
// hides its buttons, and the tops given below are relative to the panel.
void VIEW_frmCharting::makeButtonPanels(int pane, QWidget* parent)
{
    ButtonPanels& panels = m_panels.at(static_cast<std::size_t>(pane));
    panels.left = makeLabel(QStringLiteral("picCControlLeft"), pane, parent);
    panels.right = makeLabel(QStringLiteral("picCControlRight"), pane, parent);
    panels.yMax = makeLabel(QStringLiteral("picCYAxisMaxCtrl"), pane, parent);
    panels.yMin = makeLabel(QStringLiteral("picCYAxisMinCtrl"), pane, parent);
    for (int code = 1; code <= pane_buttons::kCount; ++code) {
        // Code 9 goes to the right panel at slot (9 - 1) % 6 = 2, top 480. Code 14 goes to the Y
        // maximum panel at slot (14 - 13) % 2 = 1, top 225.
        QWidget* panel = code <= 6 ? panels.left : code <= 12 ? panels.right : code <= 14 ? panels.yMax : panels.yMin;
        auto* button = makeLabel(QString::fromLatin1(pane_buttons::buttonName(code)), pane, panel);
        // Six range buttons of 240 x 225 twips at tops 0, 240, ...; two Y-axis buttons at 0 and 225.
        const int slot = code <= 12 ? (code - 1) % 6 : (code - 13) % 2;
        placeTwips(*button, 0, code <= 12 ? slot * 240 : slot * 225, 240, 225);
        panels.buttons[static_cast<std::size_t>(code - 1)] = button;
    }
}

// Makes one design list per price pane, under the same index as its chart, and the slot list used
// by the oscillator layout. The columns are added later, in setUpListColumns.
void VIEW_frmCharting::makeDesignLists()
{
    for (int pane = 0; pane < kPriceChartCount; ++pane) {
        auto* list = new platform::grid::Grid(QStringLiteral("D"), this);
        list->setIndex(pane);
        styleList(*list);
        m_D[static_cast<std::size_t>(pane)] = list;
    }
    m_slots = new platform::grid::Grid(QStringLiteral("OscBtmDgn"), this);
    styleList(*m_slots);
}

// Places only the parts whose size is fixed, relative to their own parent. The palettes, the
// oscillator header and the trash can depend on the window height and get their rectangles in
// Layout_Static.
void VIEW_frmCharting::makeDesignBar()
{
    using chart_geometry::kDesignBarWidth;
    m_picDesignBar = makeLabel(QStringLiteral("picDesignBar"), 0, this);
    m_picDesignBar->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    m_picDesignModeToolbar = makeLabel(QStringLiteral("picDesignModeToolbar"), 0, m_picDesignBar);
    m_picDesignModeToolbar->setPicture(chart_pictures::picture(QStringLiteral("CHARTING_DESIGNTOOLBAR")));
    placeTwips(*m_picDesignModeToolbar, 0, 0, kDesignBarWidth, chart_geometry::kHeaderHeight);
    m_txtSymbol = new QLineEdit(m_picDesignModeToolbar);
    m_txtSymbol->setObjectName(QStringLiteral("txtSymbol"));
    placeTwips(*m_txtSymbol, 120, 360, 1095, 285);
    m_lblSearch = makeLabel(QStringLiteral("lblSearch"), 0, m_picDesignModeToolbar);
    m_lblSearch->setToolTip(QStringLiteral("symbol lookup"));
    placeTwips(*m_lblSearch, 1320, 360, 285, 315);
    m_lstIndicators = new platform::grid::Grid(QStringLiteral("lstIndicators"), m_picDesignBar);
    m_picOscillator = makeLabel(QStringLiteral("picOscillator"), 0, m_picDesignBar);
    m_picOscillator->setPicture(chart_pictures::picture(QStringLiteral("CHARTING_OSCILLATORHEADER")));
    m_lstOscillators = new platform::grid::Grid(QStringLiteral("lstOscillators"), m_picDesignBar);
    for (platform::grid::Grid* palette : {m_lstIndicators, m_lstOscillators}) {
        styleList(*palette);
        palette->setHighlightColors(QColor(0, 0, 255), Qt::white);
    }
    m_picTrash = makeLabel(QStringLiteral("picTrash"), 0, m_picDesignBar);
    m_picTrash->setPicture(chart_pictures::picture(QStringLiteral("CHARTING_TRASH")));
    m_picTrash->setToolTip(QStringLiteral("drag-drop trash can"));
}

// Panes count from 0 but codes from 1. Either one out of range makes at() throw.
platform::ui::ClickableLabel& VIEW_frmCharting::paneButton(int pane, int code) const
{
    return *m_panels.at(static_cast<std::size_t>(pane)).buttons.at(static_cast<std::size_t>(code - 1));
}

void VIEW_frmCharting::showButtonPanels(int pane, bool shown) const
{
    const ButtonPanels& panels = m_panels.at(static_cast<std::size_t>(pane));
    for (QWidget* panel : {static_cast<QWidget*>(panels.left), static_cast<QWidget*>(panels.right),
                           static_cast<QWidget*>(panels.yMax), static_cast<QWidget*>(panels.yMin)})
        panel->setVisible(shown);
}

// The class is registered under the form name before formInstance is asked for it, and not again
// once an instance exists. The cast relies on that name standing for this class alone.
VIEW_frmCharting& VIEW_frmCharting::instance()
{
    if (!platform::ui::existingFormInstance(kFormName))
        platform::ui::registerFormClass<VIEW_frmCharting>(kFormName);
    return static_cast<VIEW_frmCharting&>(*platform::ui::formInstance(kFormName));
}

// Unlike instance(), this also calls Load, so use it where the lists and layout must be ready.
VIEW_frmCharting& VIEW_frmCharting::loaded()
{
    VIEW_frmCharting& window = instance();
    window.Load();
    return window;
}

// --- Loading -------------------------------------------------------------------

void VIEW_frmCharting::Form_Load()
{
    guarded(kModule, "Form_Load", [&] {
        // The charting period is fixed for the run; below the settings
        // dialog's own minimum the engine's arithmetic has no room (0 points
        // would break it). A stored period below 30 is therefore charted as
        // 30 points, which also sets the period of the on-balance volume
        // screening value, read from the charting period's start record.
        const std::int32_t period = modSettings::record().UserSettings.Charting.DefaultChartingPeriod;
        charting().ChartPointCount = std::max(period, kMinChartPointCount);
        m_lstIndicators->hide();
        m_lstOscillators->hide();
        UTIL_modForm::FORMS_FitView(*this);
        // The order matters. The columns come first because fillPalettes writes to columns 1 and
        // 2. Layout_Static comes before Layout because it shows the design bar and the oscillator
        // view whatever the mode is; Layout then ends in ModeSwitch, which settles what is really
        // visible.
        setUpListColumns();
        fillPalettes();
        Layout_Static();
        // A stored style outside 0 to 4 is not a layout: the window opens in the default.
        const std::int16_t stored = modSettings::record().Charting.DefaultLayout;
        // The check is needed here because Layout treats any unknown style as the oscillator
        // layout: a stored 7 opens as style 2, where passing it on would give style 4.
        Layout(stored >= 0 && stored <= kOscillatorLayout ? stored : kDefaultLayout);
        // Layout_Static has given the palettes their rectangles by now, so the first column is
        // fitted to the real width.
        for (platform::grid::Grid* palette : {m_lstIndicators, m_lstOscillators}) {
            modListView::LISTVIEW_FitFirstColumn(*palette);
            palette->show();
        }
        // Rows 1 to kSlotCount are written up front, so an unused slot is a row with the
        // empty-slot text and not a missing row.
        for (int row = 1; row <= kSlotCount; ++row)
            m_slots->CellDetails(row, design_columns::kMain, kEmptySlotText, kSlotTextFormat, kEmptySlotIcon);
        m_slots->setColumnVisible(design_columns::kAdded, false);
        modListView::LISTVIEW_FitFirstColumn(*m_slots);
        // The panels of the oscillator view start hidden but are still placed, so that showing
        // them later needs no further placing.
        showButtonPanels(kOscillatorViewPane, false);
        placeOscillatorViewPanels();
        modCharting::cChart_FixToolTips();
    });
}

void VIEW_frmCharting::setUpListColumns()
{
    // Palettes draw their icons from the shared list, while design lists and slots use the colour
    // swatches. The same icon number therefore means a different picture in each kind of grid.
    const platform::grid::ImageList& shared = platform::grid::sharedImageList();
    m_lstIndicators->AddColumn(QStringLiteral("Indicators"), QStringLiteral("Indicators"));
    m_lstOscillators->AddColumn(QStringLiteral("Oscillators"), QStringLiteral("Oscillators"));
    for (platform::grid::Grid* palette : {m_lstIndicators, m_lstOscillators}) {
        palette->AddColumn(QStringLiteral("Tool Tip"));
        // The hidden second column holds the long name that fillPalettes writes beside the short
        // one.
        palette->setColumnVisible(2, false);
        palette->setImageList(&shared);
    }
    for (platform::grid::Grid* list : m_D) {
        list->setImageList(&imgListColours());
        // Later calls address these columns by the numbers in design_columns, so the order of
        // adding has to agree with them.
        list->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
        list->AddColumn(QStringLiteral("Location"), QStringLiteral("Location"));
        list->AddColumn(QStringLiteral("Colour"), QStringLiteral("Colour"));
        list->setColumnVisible(design_columns::kLocation, false);
        list->setColumnWidth(design_columns::kColour, kColourColumnWidth);
    }
    m_slots->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    m_slots->AddColumn(QStringLiteral("Added"), QStringLiteral("Added"));
    m_slots->setImageList(&imgListColours());
}

void VIEW_frmCharting::fillPalettes()
{
    // Registry positions count from 1. Entries without a handler and those meant only for
    // screening are skipped, and the rest are split between two grids, so a palette row number is
    // not a registry position.
    const IndicatorRegistry& registry = chartItems().Registry;
    for (int position = 1; position <= registry.count(); ++position) {
        const IndicatorEntry& entry = registry.at(position);
        if (!entry.Handler)
            continue;
        const std::int32_t kind = entry.Handler->Operations();
        if (kind == IndicatorKind::ScreeningOnly)
            continue;
        platform::grid::Grid& palette = IndicatorKind::isOscillator(kind) ? *m_lstOscillators : *m_lstIndicators;
        // The row comes from the palette's own count, which keeps each list without gaps when
        // entries are skipped or go to the other one.
        const int row = palette.Rows() + 1;
        palette.CellDetails(row, 1, entry.ShortName, kSlotTextFormat, kPaletteIcon);
        palette.CellDetails(row, 2, entry.LongName, kSlotTextFormat, kPaletteIcon);
    }
}

// --- Geometry --------------------------------------------------------------------

void VIEW_frmCharting::Layout_Static()
{
    guarded(kModule, "Layout_Static", [&] {
        for (QWidget* part : std::initializer_list<QWidget*>{m_picDesignBar, m_lstIndicators, m_picOscillator,
                                                              m_lstOscillators, m_picTrash, m_picOscView})
            part->hide();
        // The height is the only input, so these rectangles are the same for every layout style
        // and Layout does not have to place them again.
        const chart_geometry::DesignBar bar = chart_geometry::designBar(Height());
        placeTwips(*m_picDesignBar, bar.bar);
        placeTwips(*m_lstIndicators, bar.indicators);
        placeTwips(*m_picOscillator, bar.oscHeader);
        placeTwips(*m_lstOscillators, bar.oscillators);
        placeTwips(*m_picTrash, bar.trash);
        // Until the oscillator layout gives it its rectangle, the view spans the screen.
        const ScreenSize screen = modScreenRes::ScreenRes();
        placeTwips(*m_picOscView, 240, 240, screen.Width - 240, screen.Height - 240);
        for (QWidget* part : std::initializer_list<QWidget*>{m_picDesignBar, m_picOscillator, m_picTrash,
                                                              m_picOscView, m_lstIndicators, m_lstOscillators})
            part->show();
    });
}

void VIEW_frmCharting::PicChartInteriorResize(std::int16_t ChartNum)
{
    guarded(kModule, "PicChartInteriorResize", [&] {
        // The frame is measured as it stands, so it must already have its new size; Layout places
        // the frames before it calls this.
        const QWidget& frame = picC(ChartNum);
        const chart_geometry::PaneInterior inside =
            chart_geometry::paneInterior(platform::ui::pixelsToTwips(frame.width()),
                                         platform::ui::pixelsToTwips(frame.height()));
        placeTwips(C(ChartNum), inside.chart);
        platform::chart::ChartModel& chart = C(ChartNum).model();
        // The control's rectangle and the model's chart area are separate sizes. Both have to be
        // set, or the drawing would keep the area of the earlier size.
        chart.setChartAreaWidth(inside.chartArea.width());
        chart.setChartAreaHeight(inside.chartArea.height());
        placeTwips(picCControlLeft(ChartNum), inside.left);
        placeTwips(picCYAxisMaxCtrl(ChartNum), inside.yMax);
        placeTwips(picCYAxisMinCtrl(ChartNum), inside.yMin);
        placeTwips(picCControlRight(ChartNum), inside.right);
    });
}

void VIEW_frmCharting::placeOscillatorViewPanels()
{
    // Counterpart of PicChartInteriorResize for the oscillator view. It measures the whole view
    // and places only the four button panels, leaving the charts inside alone. The view must have
    // its final size first.
    const chart_geometry::PaneInterior panels =
        chart_geometry::oscillatorViewPanels(platform::ui::pixelsToTwips(m_picOscView->width()),
                                             platform::ui::pixelsToTwips(m_picOscView->height()));
    placeTwips(picCControlLeft(kOscillatorViewPane), panels.left);
    placeTwips(picCControlRight(kOscillatorViewPane), panels.right);
    placeTwips(picCYAxisMaxCtrl(kOscillatorViewPane), panels.yMax);
    placeTwips(picCYAxisMinCtrl(kOscillatorViewPane), panels.yMin);
}

// --- Layouts and modes -------------------------------------------------------------

void VIEW_frmCharting::Layout(std::int16_t Style)
{
    guarded(kModule, "Layout", [&] {
        // Everything is hidden first because the new style may use fewer panes: going from style 3
        // to style 1 would otherwise leave panes 2 and 3 on the window. Pane 4 has no frame of its
        // own, so its list and the view are hidden separately.
        for (int pane = 0; pane < 4; ++pane) {
            picC(pane).hide();
            D(pane).hide();
        }
        D(kOscillatorViewPane).hide();
        m_slots->hide();
        m_picOscView->hide();
        // Any style outside 0 to 3 is the oscillator layout, and is kept as 4
        // so that the mode switch shows what this places.
        const std::int16_t style = Style >= 0 && Style <= 3 ? Style : kOscillatorLayout;
        // Stored before ModeSwitch runs, since showModeElements reads the style from here and not
        // from an argument.
        ChartLayoutStyle() = style;
        // Name and index together select the control. Any name not tested for falls through to the
        // slot list, so a new element name in styleRects needs a case of its own.
        for (const chart_geometry::Placed& element : chart_geometry::styleRects(style, Width(), Height())) {
            QWidget& control = element.name == QLatin1String("picC")         ? static_cast<QWidget&>(picC(element.index))
                               : element.name == QLatin1String("D")          ? static_cast<QWidget&>(D(element.index))
                               : element.name == QLatin1String("picOscView") ? static_cast<QWidget&>(*m_picOscView)
                                                                             : static_cast<QWidget&>(*m_slots);
            placeTwips(control, element.rect);
        }
        // Runs after the loop above because both branches measure controls that it has just
        // resized. The style is also the last pane number: style 2 lays out panes 0, 1 and 2.
        if (style == kOscillatorLayout)
            placeOscillatorViewPanels();
        else
            for (std::int16_t pane = 0; pane <= style; ++pane)
                PicChartInteriorResize(pane);
        modCharting::RESIZE_D();
        // The slot list's one column spans the list at its new size.
        modListView::LISTVIEW_FitFirstColumn(*m_slots);
        // Brings back what was hidden at the top, for the mode already in force. In chart mode
        // this also updates the charts, so a layout change needs no separate call for that.
        ModeSwitch(charting().ChartDisplayMode);
    });
}

void VIEW_frmCharting::showModeElements(bool inChartMode)
{
    const std::int16_t style = ChartLayoutStyle();
    // Comes before the borders, which are then drawn for the elements this mode shows; a later
    // call would wipe them.
    Cls();
    m_picDesignBar->setVisible(!inChartMode);
    if (!inChartMode)
        modGraphics::Border_Object(*this, *m_picDesignBar);
    // In this style chart mode shows the single oscillator view, and design mode shows two lists
    // in its place: that of pane 4 and the slots.
    if (style == kOscillatorLayout) {
        m_picOscView->setVisible(inChartMode);
        D(kOscillatorViewPane).setVisible(!inChartMode);
        m_slots->setVisible(!inChartMode);
        if (inChartMode) {
            modGraphics::Border_Object(*this, *m_picOscView);
        } else {
            modGraphics::Border_Object(*this, D(kOscillatorViewPane));
            modGraphics::Border_Object(*this, *m_slots);
        }
        return;
    }
    // A pane's design list and chart frame take turns, so one of the two is shown. Panes above the
    // style number and the oscillator controls are not touched here; they stay hidden from Layout.
    for (int pane = 0; pane <= style; ++pane) {
        D(pane).setVisible(!inChartMode);
        picC(pane).setVisible(inChartMode);
        modGraphics::Border_Object(*this, inChartMode ? static_cast<QWidget&>(picC(pane)) : static_cast<QWidget&>(D(pane)));
    }
}

void VIEW_frmCharting::ModeSwitch(bool InChartMode)
{
    guarded(kModule, "ModeSwitch", [&] {
        // The hook runs before the flag changes, so code called from it gets the new mode as its
        // argument while ChartDisplayMode still holds the old one.
        callHook(windowHooks().chartModeChanged, InChartMode);
        charting().ChartDisplayMode = InChartMode;
        // The charts are updated before their frames are shown. Switching to design mode skips the
        // update.
        if (InChartMode)
            modCharting::cChart_Update();
        showModeElements(InChartMode);
        callHook(windowHooks().showQuickReference,
                 core().HelpPath + (InChartMode ? QStringLiteral("Quick Reference/ChartingDisplay.html")
                                                : QStringLiteral("Quick Reference/ChartingDesign.html")));
    });
}

} // namespace vd
