// The single price chart and the removal of chart data for a redraw.
#include "vd/charting_window/chart_design_operations.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/core/core_context.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <gtest/gtest.h>

namespace chart_data_removal_test {
using namespace vd;

namespace {

// Checks how design rows, oscillator slots and charts change together when the design is replaced
// or its data is removed for a redraw. Column 2 of a design list or of OscBtmDgn is the shared
// marker: it holds text once the item is drawn and is emptied when the item must be drawn again.
// The helpers read that marker and the rows' texts and colours, so a test can tell a moved row
// from a redrawn one. The fixture also installs a view-switch hook before each test and removes it
// afterwards.
class ChartDataRemoval : public DesignWindow {
protected:
    void SetUp() override
    {
        DesignWindow::SetUp();
        // The shell's view switch, as far as these tests see it.
        windowHooks().switchView = [](int view) { core().CurrentView = static_cast<std::int16_t>(view); };
    }
    void TearDown() override
    {
        // Cleared so that the lambda is not left installed for tests outside this fixture.
        windowHooks().switchView = nullptr;
        DesignWindow::TearDown();
    }
    // Column 1 and 3 (colour) of every row of a list.
    std::vector<std::pair<QString, int>> rowsWithColours(int pane) const
    {
        std::vector<std::pair<QString, int>> result;
        for (int row = 1; row <= designList(pane).Rows(); ++row)
            result.emplace_back(designList(pane).CellText(row, 1), designList(pane).CellItemData(row, 3));
        return result;
    }
    bool drawn(int pane, int row) const { return !designList(pane).CellText(row, 2).isEmpty(); }
};

} // namespace

TEST_F(ChartDataRemoval, the_single_price_chart_replaces_the_design_only_when_confirmed)
{
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("MA"));
    addRow(2, QStringLiteral("XYZ"), QStringLiteral("Volume"));
    addSlot(1, QStringLiteral("XYZ"), QStringLiteral("Momentum"));
    ModalScript script;
    // Only the No is queued here; the Yes is added after the checks, so each call meets exactly
    // one answer.
    script.answerMessageBox(CD_frmMsgbox::No);
    modCharting::cChart_DisplaySinglePriceChart(QStringLiteral("ABC"));
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text,
              "This action will over write any chart configuration you currently have. Continue?");
    EXPECT_EQ(script.shown()[0].title, "Action Confirmation");
    EXPECT_EQ(script.shown()[0].type, 4);
    EXPECT_EQ(texts(designList(0)), QStringList{"XYZ - MA ()"});
    EXPECT_EQ(ChartLayoutStyle(), 2);
    EXPECT_FALSE(charting().ChartDisplayMode);

    script.answerMessageBox(CD_frmMsgbox::Yes);
    modCharting::cChart_DisplaySinglePriceChart(QStringLiteral("ABC"));
    EXPECT_EQ(ChartLayoutStyle(), 0);
    EXPECT_TRUE(charting().ChartDisplayMode);
    // Written by the fixture's switchView hook, so this shows that the call asked for view 2.
    EXPECT_EQ(core().CurrentView, 2);
    EXPECT_EQ(rowsWithColours(0), (std::vector<std::pair<QString, int>>{{"ABC - Price ()", 0}}));
    EXPECT_TRUE(drawn(0, 1));
    // Black is 0, so an unset colour is mapped to -1 to keep the two apart.
    EXPECT_EQ(chart(0).group(1).style(1).lineColour().value_or(-1), 0); // black
    // Pane 2 is emptied as well, though layout 0 does not show it.
    EXPECT_TRUE(texts(designList(2)).isEmpty());
    EXPECT_EQ(slotTexts()[1], "XYZ - Momentum ()"); // the slots are not touched
}

TEST_F(ChartDataRemoval, one_symbols_items_move_to_the_ends_of_their_lists_and_are_redrawn_in_display_mode)
{
    // The symbols share both panes and each row has its own colour, so the checks can see that a
    // colour moves with its row.
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"), QString(), 9);
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("Price"), QString(), 5);
    addRow(1, QStringLiteral("ABC"), QStringLiteral("MA"), QStringLiteral("20"), 12);
    addRow(1, QStringLiteral("XYZ"), QStringLiteral("Volume"), QString(), 6);
    addSlot(0, QStringLiteral("ABC"), QStringLiteral("Momentum"));
    addSlot(1, QStringLiteral("XYZ"), QStringLiteral("Momentum"));
    // Display mode draws everything, and the rows keep their marks on the way back to design mode.
    // Without this the checks below could not tell a cleared mark from one never set.
    window().ModeSwitch(true);
    window().ModeSwitch(false);
    // In design mode the items wait; blanks around the symbol do not matter.
    modCharting::REMOVE_ChartData(QStringLiteral(" ABC "), 0);
    // ABC goes from row 1 to row 2 and takes colour 9 with it, while XYZ moves up.
    EXPECT_EQ(rowsWithColours(0), (std::vector<std::pair<QString, int>>{{"XYZ - Price ()", 5}, {"ABC - Price ()", 9}}));
    EXPECT_EQ(rowsWithColours(1),
              (std::vector<std::pair<QString, int>>{{"XYZ - Volume ()", 6}, {"ABC - MA (20)", 12}}));
    EXPECT_TRUE(drawn(0, 1));
    EXPECT_FALSE(drawn(0, 2));
    // Slots keep their places, unlike rows: the removal only clears the mark in column 2.
    EXPECT_EQ(slotTexts(), (QStringList{"ABC - Momentum ()", "XYZ - Momentum ()", "<Empty Slot>", "<Empty Slot>"}));
    EXPECT_TRUE(window().OscBtmDgn().CellText(1, 2).isEmpty());
    EXPECT_EQ(window().OscBtmDgn().CellText(2, 2), "Added");
    // In display mode they are drawn at once.
    window().ModeSwitch(true);
    // XYZ is now in row 1, so moving it to the end brings back the order the rows were added in.
    modCharting::REMOVE_ChartData(QStringLiteral("XYZ"), 0);
    EXPECT_EQ(texts(designList(0)), (QStringList{"ABC - Price ()", "XYZ - Price ()"}));
    EXPECT_TRUE(drawn(0, 2));
    EXPECT_EQ(window().OscBtmDgn().CellText(2, 2), "Added");
    // A symbol without items changes nothing.
    const auto before = rowsWithColours(1);
    modCharting::REMOVE_ChartData(QStringLiteral("NONE"), 0);
    EXPECT_EQ(rowsWithColours(1), before);
}

TEST_F(ChartDataRemoval, all_items_keep_their_order_and_wait_for_the_callers_redraw)
{
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"), QString(), 9);
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("Price"), QString(), 5);
    addSlot(2, QStringLiteral("ABC"), QStringLiteral("Momentum"));
    window().ModeSwitch(true);
    // Set by hand after drawing, so that there is a read-out for the removal to clear.
    chart(0).setHeaderText(QStringLiteral("22/5/24: * ABC - Price () $1.000 *"));
    // With an empty symbol and -1, the rows of both symbols are affected. Although display mode is
    // on, nothing is redrawn here, in contrast to the call for one symbol.
    modCharting::REMOVE_ChartData(QString(), -1);
    EXPECT_EQ(chart(0).headerText(), ""); // no read-out over an emptied pane
    EXPECT_EQ(rowsWithColours(0), (std::vector<std::pair<QString, int>>{{"ABC - Price ()", 9}, {"XYZ - Price ()", 5}}));
    EXPECT_FALSE(drawn(0, 1));
    EXPECT_FALSE(drawn(0, 2));
    EXPECT_EQ(slotTexts(), (QStringList{"<Empty Slot>", "<Empty Slot>", "ABC - Momentum ()", "<Empty Slot>"}));
    // Slots count from 0 and grid rows from 1, so slot 2 is row 3.
    EXPECT_TRUE(window().OscBtmDgn().CellText(3, 2).isEmpty());
    // Still true although the marks are empty, so items waiting to be drawn count as well.
    EXPECT_TRUE(modCharting::chartViewShowsAnyItem());
    // This stands for the caller's redraw: repeating the switch in display mode draws the rows and
    // slots whose marks were cleared.
    window().ModeSwitch(true);
    EXPECT_TRUE(drawn(0, 1));
    EXPECT_EQ(window().OscBtmDgn().CellText(3, 2), "Added");
}
} // namespace chart_data_removal_test
