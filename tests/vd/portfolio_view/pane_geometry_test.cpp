// Pane and control geometry of the portfolio window's layouts.
#include "vd/portfolio_view/pane_geometry.h"

#include <gmock/gmock.h>

namespace pane_geometry_test {
using namespace vd::portfolio_view;
using enum Pane;

namespace {

// Checks the arithmetic that lays out the portfolio window. A style number divides the window into
// panes, each pane's size then places the controls inside it, and a change of style decides which
// column table is stored and which is applied. The functions get plain sizes or style numbers and
// return their result, so the only state is the current style that the sequence test carries
// along. This window size divides evenly: 15360 less three gaps of 240 leaves two widths of 7320,
// and 9000 leaves two heights of 4140.
constexpr double kW = 15360;
constexpr double kH = 9000;

TEST(PaneGeometry, StylesInAFullWindow)
{
    struct Case {
        int style;
        std::vector<PanePlacement> panes;
    };
    // A second pane starts after the first and another gap: 240 + 7320 + 240 = 7800 across, 240 +
    // 4140 + 240 = 4620 down. A pane alone in its row gets 15360 - 480 = 14880. Styles 9 and -1
    // have no panes.
    const std::vector<Case> cases = {
        {8,
         {{Holdings, {240, 240, 7320, 4140}},
          {History, {7800, 240, 7320, 4140}},
          {Performance, {240, 4620, 7320, 4140}},
          {Composition, {7800, 4620, 7320, 4140}}}},
        {0, {{Holdings, {240, 240, 14880, 8520}}}},
        {6,
         {{Holdings, {240, 240, 7320, 4140}},
          {History, {7800, 240, 7320, 4140}},
          {Performance, {240, 4620, 14880, 4140}}}},
        {7,
         {{Holdings, {240, 240, 7320, 4140}},
          {Performance, {240, 4620, 14880, 4140}},
          {Composition, {7800, 240, 7320, 4140}}}},
        {4, {{Holdings, {240, 240, 14880, 4140}}, {Performance, {240, 4620, 14880, 4140}}}},
        {9, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panesOfStyle(c.style, kW, kH), c.panes) << "style " << c.style;
    // The frame order is not always the pane order: style 7 places Performance before Composition
    // above, but its frames list Composition first.
    EXPECT_THAT(framesOfStyle(7), testing::ElementsAre(Holdings, Composition, Performance));
    EXPECT_THAT(framesOfStyle(8), testing::ElementsAre(Holdings, History, Performance, Composition));
}

TEST(PaneGeometry, HoldingsPaneControls)
{
    // This is the single pane of style 0. The grid keeps 120 at the left, right and bottom: 14880
    // - 240 = 14640 wide and 8520 - 930 - 120 = 7470 high.
    const HoldingsPaneGeometry wide = holdingsPaneGeometry(14880, 8520);
    EXPECT_EQ(wide.quarter, 3720);
    EXPECT_EQ(wide.valueLabel, (TwipRect{0, 315, 3720, 255}));
    EXPECT_EQ(wide.currentValue.left, 3720);
    EXPECT_EQ(wide.cashLabel.left, 7440);
    EXPECT_EQ(wide.cashBalance.left, 11160);
    EXPECT_EQ(wide.grid, (TwipRect{120, 930, 14640, 7470}));
    EXPECT_EQ(wide.alerts.top, 660);
    EXPECT_EQ(wide.actionButtonTop, 660);
    EXPECT_EQ(wide.columnControl.left, 14340);
    EXPECT_EQ(wide.modifyHoldings.left, 600);

    // 4442 / 4 = 1110.5 rounds to the even 1110; the half width is not rounded.
    const HoldingsPaneGeometry odd = holdingsPaneGeometry(4442, 3000);
    EXPECT_EQ(odd.quarter, 1110);
    EXPECT_EQ(odd.cashLabel.left, 2221);
    // The exact half plus the rounded quarter: 2221 + 1110 = 3331.
    EXPECT_EQ(odd.cashBalance.left, 3331);
}

TEST(PaneGeometry, HistoryAndChartPanes)
{
    // The grid loses 120 on each side and 315 above and below: 7320 - 240 = 7080 and 4140 - 630 =
    // 3510.
    const HistoryPaneGeometry history = historyPaneGeometry(7320, 4140);
    EXPECT_EQ(history.grid, (TwipRect{120, 315, 7080, 3510}));
    EXPECT_EQ(history.mainColumnPixels, 468);
    EXPECT_EQ(history.transView.left, 7320 - 1720);
    EXPECT_EQ(history.historyMode.left, 7320 - 3320);
    EXPECT_EQ(history.showCash.top, 4140 - 195);

    const ChartPaneGeometry performance = performancePaneGeometry(7320, 4140);
    EXPECT_EQ(performance.chart, (TwipRect{0, 0, 7320, 3825}));
    // Pixels are twips divided by 15: 7320 / 15 = 488, and the chart height 3825 / 15 = 255.
    EXPECT_EQ(performance.chartAreaWidthPixels, 488);
    EXPECT_EQ(performance.chartAreaHeightPixels, 255);
    EXPECT_EQ(performance.rightCombo, (TwipRect{7320 - 1600, 3825, 1600, 315}));
    EXPECT_EQ(performance.leftCombo.left, 7320 - 3200);

    const ChartPaneGeometry pie = compositionPaneGeometry(7320, 4140);
    EXPECT_EQ(pie.rightCombo, (TwipRect{7320 - 3200, 3825, 3200, 315}));
}

// Which column table a layout change stores the grid's arrangement in and
// which it applies, along sequences of layouts.
TEST(PaneGeometry, ColumnTablesAlongLayoutSequences)
{
    struct Step {
        int style;
        bool ignoreSave;
        // The first number is the table to store, the second the table to apply, and 0 means
        // neither. Going from style 0 to 6 gives {2, 1}: table 2 is stored and table 1 applied.
        // With ignoreSave the first number is 0.
        ColumnTableSwitch expected;
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> sequences = {
        {"0 -> 6 -> 0", {{0, true, {0, 2}}, {6, false, {2, 1}}, {0, false, {1, 2}}}},
        {"8 -> 1 -> 6", {{8, true, {0, 1}}, {1, false, {1, 0}}, {6, false, {0, 1}}}},
        {"one style twice", {{5, true, {0, 2}}, {5, false, {2, 2}}}},
        {"ignore save", {{4, true, {0, 2}}, {4, true, {0, 2}}}},
        {"9 and -1", {{8, true, {0, 1}}, {9, false, {1, 0}}, {-1, false, {0, 0}}, {0, false, {0, 2}}}},
    };
    for (const auto& [name, steps] : sequences) {
        int current = 8; // what the window starts from before its first layout
        for (const Step& step : steps) {
            EXPECT_EQ(columnTableSwitch(current, step.style, step.ignoreSave), step.expected)
                << name << ", to style " << step.style;
            current = step.style; // recorded whatever its value
        }
    }
}

TEST(PaneGeometry, TooSmallAWindowClampsSizesToZero)
{
    // Three gaps of 240 do not fit into 300, so the halves would come out negative at (300 - 720)
    // / 2 = -210.
    for (const PanePlacement& placement : panesOfStyle(8, 300, 300)) {
        EXPECT_EQ(placement.rect.width, 0);
        EXPECT_EQ(placement.rect.height, 0);
    }
    const HoldingsPaneGeometry holdings = holdingsPaneGeometry(100, 100);
    EXPECT_EQ(holdings.grid.width, 0);
    EXPECT_EQ(holdings.grid.height, 0);
    const HistoryPaneGeometry history = historyPaneGeometry(100, 100);
    EXPECT_EQ(history.grid.height, 0);
    EXPECT_EQ(history.mainColumnPixels, 0);
    EXPECT_EQ(performancePaneGeometry(100, 100).chart.height, 0);
}

} // namespace
} // namespace pane_geometry_test
