/*
 * Computes where the portfolio window's panes go for a layout style, and where the controls go
 * inside each pane. The functions keep no state: sizes go in and rectangles in twips come out,
 * with a few widths and heights in pixels for the controls that need them. Controls are placed
 * from rectangles computed earlier in the same function, so the order of the assignments matters.
 * Widths and heights are held at 0 or more, so a window that is too small gives empty rectangles.
 */
#include "vd/portfolio_view/pane_geometry.h"

#include "platform/ui/twips.h"

#include <algorithm>

namespace vd::portfolio_view {

namespace {

double nonNegative(double size)
{
    return std::max(0.0, size);
}

TwipRect rect(double left, double top, double width, double height)
{
    // Only the size is clamped; left and top pass through and may be negative.
    return {left, top, nonNegative(width), nonNegative(height)};
}

int toPixels(double twips)
{
    // Ties go to the even number, so 2.5 pixels become 2 and 3.5 become 4.
    return static_cast<int>(platform::ui::roundHalfEven(twips / platform::ui::kTwipsPerPixel));
}

} // namespace

std::vector<PanePlacement> panesOfStyle(int style, double W, double H)
{
    const double full = W - 2 * kPaneGap;
    const double fullHeight = H - 2 * kPaneGap;
    // Two panes and three gaps share the width. If W is three gaps plus 200, each half is 100 and
    // the right pane ends one gap before the edge.
    const double half = (W - 3 * kPaneGap) / 2; // halves are not rounded
    const double halfHeight = (H - 3 * kPaneGap) / 2;
    // The clamp stops the second pane from sliding left over the first gap when the window is too
    // narrow.
    const double second = 2 * kPaneGap + nonNegative(half);
    const double lower = 2 * kPaneGap + nonNegative(halfHeight);
    const TwipRect whole = rect(kPaneGap, kPaneGap, full, fullHeight);
    const TwipRect topWide = rect(kPaneGap, kPaneGap, full, halfHeight);
    const TwipRect bottomWide = rect(kPaneGap, lower, full, halfHeight);
    const TwipRect topLeft = rect(kPaneGap, kPaneGap, half, halfHeight);
    const TwipRect topRight = rect(second, kPaneGap, half, halfHeight);
    const TwipRect bottomLeft = rect(kPaneGap, lower, half, halfHeight);
    const TwipRect bottomRight = rect(second, lower, half, halfHeight);
    using enum Pane;
    switch (style) {
    case 0: return {{Holdings, whole}};
    case 1: return {{Performance, whole}};
    case 2: return {{History, whole}};
    case 3: return {{Composition, whole}};
    case 4: return {{Holdings, topWide}, {Performance, bottomWide}};
    case 5: return {{Holdings, topWide}, {History, bottomWide}};
    case 6: return {{Holdings, topLeft}, {History, topRight}, {Performance, bottomWide}};
    case 7: return {{Holdings, topLeft}, {Performance, bottomWide}, {Composition, topRight}};
    case 8:
        return {{Holdings, topLeft}, {History, topRight}, {Performance, bottomLeft}, {Composition, bottomRight}};
    default: return {};
    }
}

std::vector<Pane> framesOfStyle(int style)
{
    using enum Pane;
    switch (style) {
    // The frame order differs here from the placement order in panesOfStyle, where Performance
    // comes before Composition.
    case 7: return {Holdings, Composition, Performance};
    default: {
        std::vector<Pane> frames;
        // Only the pane names are used, so a size of 0 will do. An unknown style gives an empty
        // list.
        for (const PanePlacement& placement : panesOfStyle(style, 0, 0))
            frames.push_back(placement.pane);
        return frames;
    }
    }
}

int columnTableOfStyle(int style)
{
    // The result follows the width of the holdings pane in panesOfStyle: 2 at full width, 1 at
    // half width, 0 when the style does not show it.
    switch (style) {
    case 0:
    case 4:
    case 5: return 2;
    case 6:
    case 7:
    case 8: return 1;
    default: return 0;
    }
}

ColumnTableSwitch columnTableSwitch(int currentStyle, int newStyle, bool ignoreSave)
{
    // Going from style 4 to style 8 gives 2 and 1; with ignoreSave the first becomes 0.
    return {ignoreSave ? 0 : columnTableOfStyle(currentStyle), columnTableOfStyle(newStyle)};
}

HoldingsPaneGeometry holdingsPaneGeometry(double Wp, double Hp)
{
    using namespace ControlSize;
    HoldingsPaneGeometry g;
    // Q is rounded but Wp / 2 is not. For a width of 1002, Q is 250 and the cash balance starts at
    // 501 + 250 = 751.
    g.quarter = static_cast<double>(platform::ui::roundHalfEven(Wp / 4));
    const double Q = g.quarter;
    g.portfolioName = rect(120, 0, Wp - 240, kLabelHeight);
    const double valueRow = g.portfolioName.top + kLabelHeight + 60;
    g.currentValue = rect(Q, valueRow, Q, kLabelHeight);
    g.valueLabel = rect(0, valueRow, Q, kLabelHeight);
    g.cashBalance = rect(Wp / 2 + Q, valueRow, Q, kLabelHeight);
    g.cashLabel = rect(Wp / 2, valueRow, Q, kLabelHeight);
    // The 360 twips above the grid hold the alerts control, which is placed upwards from the
    // grid's top and ends 30 above it.
    const double gridTop = g.cashLabel.top + kLabelHeight + 360;
    g.grid = rect(120, gridTop, Wp - 240, Hp - gridTop - 120);
    g.alerts = rect(0, gridTop - kAlertsHeight - 30, kAlertsWidth, kAlertsHeight);
    g.actionButtonTop = g.alerts.top;
    g.portfolioDetails = rect(0, 0, kSmallButton, kSmallButton);
    g.portfolioNotes = rect(kSmallButton, 0, kSmallButton, kSmallButton);
    g.modifyHoldings = rect(2 * kSmallButton, 0, kSmallButton, kSmallButton);
    g.columnControl = rect(Wp - kColumnControlWidth, 0, kColumnControlWidth, kColumnControlHeight);
    return g;
}

HistoryPaneGeometry historyPaneGeometry(double Ws, double Hs)
{
    using namespace ControlSize;
    HistoryPaneGeometry g;
    // The height leaves 120 twips between the grid and the cash check box, which sits on the
    // pane's bottom edge.
    g.grid = rect(120, kComboHeight, Ws - 240, Hs - kComboHeight - 120 - kCashCheckHeight);
    // The grid starts at 120, so its width plus 120 is its right edge; the combo is aligned to
    // that, and the next one is placed to its left.
    g.transView = rect(g.grid.width + 120 - kComboWidth, g.grid.top - kComboHeight, kComboWidth, kComboHeight);
    g.historyMode = rect(g.transView.left - kComboWidth, g.grid.top - kComboHeight, kComboWidth, kComboHeight);
    g.showCash = rect(120, Hs - kCashCheckHeight, kCashCheckWidth, kCashCheckHeight);
    g.mainColumnPixels = std::max(0, static_cast<int>(platform::ui::roundHalfEven(
                                         g.grid.width / platform::ui::kTwipsPerPixel - 4)));
    return g;
}

ChartPaneGeometry performancePaneGeometry(double Wc, double Hc)
{
    using namespace ControlSize;
    ChartPaneGeometry g;
    g.chart = rect(0, 0, Wc, Hc - kComboHeight);
    g.chartAreaWidthPixels = toPixels(g.chart.width);
    g.chartAreaHeightPixels = toPixels(g.chart.height);
    // The combos hang from the clamped chart height, so they move to the top, not above it, when
    // the pane is lower than a combo.
    g.rightCombo = rect(g.chart.width - kComboWidth, g.chart.height, kComboWidth, kComboHeight);
    g.leftCombo = rect(g.chart.width - 2 * kComboWidth, g.chart.height, kComboWidth, kComboHeight);
    return g;
}

ChartPaneGeometry compositionPaneGeometry(double Wc, double Hc)
{
    using namespace ControlSize;
    // Only the chart and the right combo are set; the left combo and the pixel sizes keep their
    // defaults.
    ChartPaneGeometry g;
    g.chart = rect(0, 0, Wc, Hc - kComboHeight);
    g.rightCombo = rect(g.chart.width - kWideComboWidth, g.chart.height, kWideComboWidth, kComboHeight);
    return g;
}

} // namespace vd::portfolio_view
