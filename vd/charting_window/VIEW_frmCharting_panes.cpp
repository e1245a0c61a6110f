// The charting window's panes in display mode: clicks that zoom and pin
// labels, pointer moves handed to the read-outs, and the press-and-hold of
// the sixteen pane buttons with their repeat timers.
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/ui/key_codes.h"
#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/range_steps.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/core/passing_over_errors.h"

#include <QTimer>

#include <cmath>

namespace vd {

namespace {

// Turns clicks on the price panes into zooms and pinned labels, pointer moves into read-out calls,
// and held pane buttons into repeated axis steps. A click goes through the zoom mode first and
// then, unless zoomClick stops it, through the label mode. A left press on a pane button stores
// pane and action code and starts one of two timers; each tick makes one step from the stored
// pair. The release stops the timer and lets the indicator or oscillator module put the axes or
// their labels in order.
constexpr const char* kModule = "VIEW_frmCharting";
using platform::ui::kLeftButton;
constexpr int kPickReach = 25; // pixels
// Border type that marks a label as not pinned: pinClick leaves labels with it alone when it
// clears a point.
constexpr int kReadoutBorder = 4;
// Given to each label pinClick adds; label mode 3 finds the labels to remove by this name.
const QString kPinnedName = QStringLiteral("PERSISTENT");

int toPixels(double twips) { return static_cast<int>(platform::ui::roundHalfEven(twips / platform::ui::kTwipsPerPixel)); }

bool isRangeButton(int code) { return code >= 1 && code <= 12; }
// Code 0, the stored action before any press, is neither a range nor an axis button, so a tick
// then does nothing.
bool isAxisButton(int code) { return code >= 13 && code <= 16; }

// The X value under a pixel, kept within the shown X range.
double limitedX(const platform::chart::ChartModel& chart, int xPix, int yPix)
{
    // A click outside the plot counts as the nearest end: with 10 to 50 shown, a pixel that maps
    // to 3 gives 10.
    const double x = chart.pixelToData(1, xPix, yPix).x;
    return std::clamp(x, chart.xAxis().min(), chart.xAxis().max());
}

} // namespace

void VIEW_frmCharting::connectPanes()
{
    using platform::chart::ChartControl;
    const auto twips = [](int pixels) { return double(platform::ui::pixelsToTwips(pixels)); };
    for (int pane = 0; pane < kPriceChartCount; ++pane) {
        // The charts report pixels and the handlers take twips. Pane and code are captured by
        // value, so each connection keeps its own numbers after the loops move on.
        connect(m_C.at(static_cast<std::size_t>(pane)), &ChartControl::mouseDown, this,
                [=, this](int button, int shift, int x, int y) { C_MouseDown(pane, button, shift, twips(x), twips(y)); });
        connect(m_C.at(static_cast<std::size_t>(pane)), &ChartControl::mouseMove, this,
                [=, this](int button, int shift, int x, int y) { C_MouseMove(pane, button, shift, twips(x), twips(y)); });
        for (int code = 1; code <= pane_buttons::kCount; ++code) {
            platform::ui::ClickableLabel& button = paneButton(pane, code);
            connect(&button, &platform::ui::ClickableLabel::mouseDown, this,
                    [=, this](int pressed, int, int, int) { paneButton_MouseDown(code, pane, pressed); });
            connect(&button, &platform::ui::ClickableLabel::mouseUp, this,
                    [=, this](int, int, int, int) { paneButton_MouseUp(code, pane); });
        }
    }
    // The separate oscillator charts report only moves; they have no zoom or pin clicks and no
    // pane buttons here.
    for (int pane = 0; pane < kOscillatorChartCount; ++pane)
        connect(m_cOsc.at(static_cast<std::size_t>(pane)), &ChartControl::mouseMove, this,
                [=, this](int button, int shift, int x, int y) { cOsc_MouseMove(pane, button, shift, twips(x), twips(y)); });
}

// --- Clicks ---------------------------------------------------------------------------

void VIEW_frmCharting::C_MouseDown(int pane, int button, int /*shift*/, double x, double y)
{
    guarded(kModule, "C_MouseDown", [&] {
        if (button != kLeftButton)
            return;
        // The design list stands for the pane's content: no rows, nothing to zoom or label. Only
        // zoom mode 1 says so in a box; otherwise the click is ignored.
        if (D(pane).Rows() == 0) {
            if (charting().ChartZoomMode == 1)
                CD_frmMsgbox::VD_Msgbox(QStringLiteral("There are no lines on this chart to zoom. Please add lines to "
                                                       "this chart before zooming."),
                                        CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return;
        }
        const int xPix = toPixels(x);
        const int yPix = toPixels(y);
        // The result is false only for a one-point range in zoom mode 1. In other cases the same
        // click goes on to the label mode, even after a zoom.
        if (!zoomClick(pane, xPix, yPix))
            return;
        if (charting().ChartLabelMode == 1) {
            pinClick(pane, xPix, yPix);
        } else if (charting().ChartLabelMode == 3) {
            platform::chart::ChartLabels& labels = C(pane).model().labels();
            // Counts down because removing a label moves the later ones up a place. Going upwards,
            // with labels 2 and 3 both pinned, removing 2 would make the other one the new 2 and
            // the loop would pass it by.
            for (int k = labels.Count(); k >= 1; --k)
                if (labels.Item(k).Name() == kPinnedName)
                    labels.Remove(k);
        }
    });
}

bool VIEW_frmCharting::zoomClick(int pane, int xPix, int yPix)
{
    platform::chart::ChartModel& chart = C(pane).model();
    const auto pane16 = static_cast<std::int16_t>(pane);
    switch (charting().ChartZoomMode) {
    case 1: {
        // A range one point wide cannot be zoomed into; the click does nothing more.
        if (chart.xAxis().max() - chart.xAxis().min() == 1)
            return false;
        // Number of the pane whose first zoom click waits for its second, or -1 for none. It is
        // one value for all panes, so only one zoom can be pending.
        std::int16_t& pending = chartItems().ZoomPendingPane;
        platform::chart::ChartMarker& marker = chart.xMarker();
        // Cut to a whole point, so 12.8 counts as 12 and two clicks within the same point compare
        // as equal below.
        const double point = std::trunc(limitedX(chart, xPix, yPix));
        if (pending == -1) {
            pending = pane16;
            marker.setLinePattern(2);
            marker.setAttachMethod(2);
            marker.setValue(point);
            marker.setShowing(true);
        } else if (pending == pane16 && point != marker.value()) {
            // The second click may lie on either side of the first: marker at 40 and click at 12
            // zooms to 12 through 40. A click on another pane or on the marked point falls
            // through, and the first click stays pending.
            modIndicators::INDICATOR_Zoom(pane16, toInt32(std::min(marker.value(), point)),
                                          toInt32(std::max(marker.value(), point)), false, false);
            pending = -1;
            marker.setShowing(false);
        }
        break;
    }
    case 2:
        // Modes 2 and 3 give no range; the two flags alone tell INDICATOR_Zoom which one is meant.
        modIndicators::INDICATOR_Zoom(pane16, 0, 0, true, false);
        break;
    case 3:
        modIndicators::INDICATOR_Zoom(pane16, 0, 0, false, true);
        break;
    default:
        break;
    }
    return true;
}

void VIEW_frmCharting::pinClick(int pane, int xPix, int yPix)
{
    platform::chart::ChartModel& chart = C(pane).model();
    platform::chart::ChartLabels& labels = chart.labels();
    bool removed = false;
    // Tries group 1, then group 2. A pick counts only within kPickReach and inside the plot area,
    // and the first that counts gets the label or loses the one it has.
    for (int group = 1; group <= 2; ++group) {
        const platform::chart::PointPick pick = chart.pickNearestPoint(group, xPix, yPix);
        if (pick.distance > kPickReach || pick.region != platform::chart::Region::PlotArea)
            continue;
        for (int k = labels.Count(); k >= 1; --k) {
            const platform::chart::ChartLabel& label = labels.Item(k);
            const auto& at = label.AttachDataIndex();
            // Group, series and point must all match, so labels on neighbouring points stay.
            if (at.ChartGroup == group && at.Series == pick.series && at.Point == pick.point &&
                label.Border().Type != kReadoutBorder) {
                labels.Remove(k);
                removed = true;
            }
        }
        // The flag is not reset between the groups: once a label was removed for group 1, group 2
        // can only remove as well. One click therefore never removes a label and adds another.
        if (removed)
            continue;
        platform::chart::ChartLabel& label = labels.Add();
        label.setIsBatched(true);
        // The text is the pane's current read-out and is not worked out from the pick, so it has
        // to be up to date when the click comes.
        label.setText(chartItems().ChartReadoutText.at(static_cast<std::size_t>(pane)));
        label.setName(kPinnedName);
        label.setAttachMethod(2);
        label.setAttachSeries(pick.series);
        label.setAttachPoint(pick.point);
        label.setAttachChartGroup(group);
        label.setAnchor(18);
        label.setOffset(20);
        label.setIsConnected(true);
        label.setBorderType(0);
        label.setIsBatched(false);
        label.setIsShowing(true);
        // One click pins one label at most; without this return group 2 could add a second.
        return;
    }
}

// --- Pointer moves ------------------------------------------------------------------------

void VIEW_frmCharting::C_MouseMove(int pane, int button, int shift, double x, double y)
{
    guarded(kModule, "C_MouseMove", [&] {
        const auto pane16 = static_cast<std::int16_t>(pane);
        // The oscillator view pane is one of the price charts, but its read-out belongs to the
        // oscillator module.
        if (pane == kOscillatorViewPane)
            modOscillators::OSCILLATOR_MouseMove(pane16, static_cast<std::int16_t>(button),
                                                 static_cast<std::int16_t>(shift), x, y);
        else
            modIndicators::INDICATOR_MouseMove(pane16, static_cast<std::int16_t>(button),
                                               static_cast<std::int16_t>(shift), x, y);
    });
}

void VIEW_frmCharting::cOsc_MouseMove(int pane, int button, int shift, double x, double y)
{
    guarded(kModule, "cOsc_MouseMove", [&] {
        // With price items in the oscillator view, a move over any oscillator chart is reported
        // under the view pane's number; without them each chart reports its own.
        const auto target = static_cast<std::int16_t>(chartItems().OscViewHasPriceItems ? kOscillatorViewPane : pane);
        modOscillators::OSCILLATOR_MouseMove(target, static_cast<std::int16_t>(button),
                                             static_cast<std::int16_t>(shift), x, y);
    });
}

// --- Pane buttons -------------------------------------------------------------------------

void VIEW_frmCharting::paneButton_MouseDown(int code, int Index, int Button)
{
    guarded(kModule, "paneButton_MouseDown", [&] {
        if (Button == kLeftButton) {
            // The timer repeats the step from the first tick on.
            m_chartRepeatPane = static_cast<std::int16_t>(Index);
            m_chartRepeatAction = static_cast<std::int16_t>(code);
            (isRangeButton(code) ? m_tmrcChart : m_tmrAxesCtrl)->start();
            return;
        }
        // Other mouse buttons make a single step at once and start no timer.
        if (isRangeButton(code))
            rangeStepOnPane(code, Index);
        else if (isAxisButton(code))
            yStepOnPane(code, Index);
    });
}

void VIEW_frmCharting::paneButton_MouseUp(int code, int Index)
{
    guarded(kModule, "paneButton_MouseUp", [&] {
        if (isRangeButton(code)) {
            // The range timer is stopped inside this call, so the early return leaves nothing
            // running.
            POSTACTION_FixXAxis(Index);
            return;
        }
        m_tmrAxesCtrl->stop();
        modIndicators::INDICATOR_FixYAxes(static_cast<std::int16_t>(Index), false);
    });
}

void VIEW_frmCharting::tmrcChart_Timer()
{
    // A tick's own errors are passed over: the next tick or the release follows.
    passingOverErrors([this] {
        // Both timers read the same stored action. The test keeps a range tick from acting on an
        // axis code, such as 13, stored by a later press.
        if (isRangeButton(m_chartRepeatAction))
            rangeStepOnPane(m_chartRepeatAction, m_chartRepeatPane);
    });
}

void VIEW_frmCharting::tmrAxesCtrl_Timer()
{
    passingOverErrors([this] {
        if (isAxisButton(m_chartRepeatAction))
            yStepOnPane(m_chartRepeatAction, m_chartRepeatPane);
    });
}

void VIEW_frmCharting::rangeStepOnPane(int code, int pane)
{
    platform::chart::ChartModel& chart = C(pane).model();
    // Narrowing from the right also moves the oscillator panes; batch them with it.
    const bool withOscillators = code == 9;
    // Each setBatched(true) is matched by a false at the end, also when the step changes nothing;
    // a return in between would leave the charts batched.
    chart.setBatched(true);
    if (withOscillators)
        for (platform::chart::ChartControl* oscillator : m_cOsc)
            oscillator->model().setBatched(true);
    ChartPaneRecord& state = paneState(pane);
    platform::chart::ChartAxis& axis = chart.xAxis();
    const RangeView before{axis.min(), axis.max(), state.FirstPoint, state.LastPoint, state.HomeMin, state.HomeMax};
    const auto& settings = modSettings::record().UserSettings.Charting;
    // The new view is worked out from the present axis, the pane's record and the user's zoom
    // settings. It is applied below only if it differs.
    const RangeStep step =
        rangeStep(code, before, {settings.ZOOM_ViewExpand, settings.ZOOM_ViewContract, settings.ZOOM_ViewScroll});
    if (step.changed) {
        // The end in the direction of travel moves first, so Min stays below Max.
        const bool rightFirst = code == 7 || code == 8 || code == 11 || code == 12;
        const auto setMin = [&] { if (step.view.xMin != before.xMin) axis.setMin(step.view.xMin); };
        const auto setMax = [&] { if (step.view.xMax != before.xMax) axis.setMax(step.view.xMax); };
        // Moving 10-20 to 25-35 with Min first would put 25 above the old Max of 20; with Max
        // first the range goes through 10-35. Moving to lower values needs the opposite order.
        if (rightFirst) {
            setMax();
            setMin();
        } else {
            setMin();
            setMax();
        }
        if (pane == kOscillatorViewPane) {
            // OSCILLATOR_FixMaxMin takes no arguments, so the new first and last points go into
            // the pane's record before the call. For the other panes this method does not write
            // the record.
            state.FirstPoint = toInt16(step.view.first);
            state.LastPoint = toInt16(step.view.last);
            modOscillators::OSCILLATOR_FixMaxMin();
        } else {
            modIndicators::INDICATOR_FixMaxMin(static_cast<std::int16_t>(pane));
        }
    }
    chart.setBatched(false);
    if (withOscillators)
        for (platform::chart::ChartControl* oscillator : m_cOsc)
            oscillator->model().setBatched(false);
}

void VIEW_frmCharting::yStepOnPane(int code, int pane)
{
    platform::chart::ChartAxis& axis = C(pane).model().yAxis();
    const bool movesMax = code == 13 || code == 14;
    const double extent = movesMax ? axis.dataMax() : axis.dataMin();
    // An axis without data has no step, and a step never turns the range over.
    if (!platform::chart::isValue(extent))
        return;
    // One hundredth of the data's extreme at the end that moves, not of the shown range, so
    // repeated ticks make equal steps. With a data maximum of 200, code 13 raises Max by 2 and
    // code 14 lowers it by 2.
    const double step = (code == 13 || code == 15 ? 0.01 : -0.01) * extent;
    const double min = movesMax ? axis.min() : axis.min() + step;
    const double max = movesMax ? axis.max() + step : axis.max();
    // Tested on the new values before either is set: with Min 98, Max 99 and a step of -2, Max
    // would become 97, so the axis stays as it is.
    if (min >= max)
        return;
    if (movesMax)
        axis.setMax(max);
    else
        axis.setMin(min);
}

void VIEW_frmCharting::POSTACTION_FixXAxis(int pane)
{
    // Stopped before the branch, so that both ways out leave the timer off.
    m_tmrcChart->stop();
    if (pane == kOscillatorViewPane) {
        modOscillators::OSCILLATOR_FixXLabels();
        return;
    }
    platform::chart::ChartModel& chart = C(pane).model();
    chart.setBatched(true);
    // The labels are made from the range the steps have left on the axis, so this has to come
    // after the last step.
    modIndicators::INDICATOR_FixXLabels(toInt16(chart.xAxis().min()), toInt16(chart.xAxis().max()),
                                        static_cast<std::int16_t>(pane));
    chart.setBatched(false);
}

} // namespace vd
