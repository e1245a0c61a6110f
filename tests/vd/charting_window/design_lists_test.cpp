// The design mode of the charting window: drops from the palettes and
// between lists with their refusals, deleting, recolouring, the replay of
// the last drop by Enter and the symbol box.
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modOlectraChartColours.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace design_lists_test {
using namespace vd;

namespace {

constexpr int kEnter = 13;
constexpr int kDelete = 46;

class DesignLists : public DesignWindow {
protected:
    // The text and title of every box shown.
    static std::vector<std::pair<QString, QString>> boxes(const ModalScript& script)
    {
        // The pairs keep the order in which the boxes were shown, so a single comparison checks
        // their number, order, wording and titles together.
        std::vector<std::pair<QString, QString>> result;
        for (const auto& record : script.shown())
            result.emplace_back(record.text, record.title);
        return result;
    }
    platform::grid::Grid& indicators() const { return window().lstIndicators(); }
    platform::grid::Grid& oscillators() const { return window().lstOscillators(); }
};

// Reads chart group 1, so an item must have been drawn in that group before its colour can be
// compared here.
std::int64_t colourOf(const platform::chart::ChartModel& chart, int style)
{
    return static_cast<std::int64_t>(chart.group(1).style(style).lineColour().value_or(-1));
}

const QString kNoData = QStringLiteral(
    "You do not have data on that equity. Please enter a different equity, or use the lookup feature.");

} // namespace

// Follows one item from drop to drawing. The options part of the row text is empty here, hence the
// bare "()" after the name.
TEST_F(DesignLists, a_palette_drop_goes_through_options_to_a_row_that_display_mode_draws)
{
    ModalScript script;
    dropIndicator(1, QStringLiteral("ABC"), QStringLiteral("MA"));
    EXPECT_EQ(texts(designList(1)), QStringList{"ABC - MA ()"});
    EXPECT_EQ(designList(1).CellItemData(1, 3), 12); // the class's default colour
    EXPECT_EQ(window().DesignDropTarget(), 1);
    // Display mode draws what the design lists hold. Column 2 of the row is filled by that step:
    // "1-1" here, where group 1 ends up with one series.
    window().ModeSwitch(true);
    EXPECT_EQ(designList(1).CellText(1, 2), "1-1");
    EXPECT_EQ(chart(1).group(1).seriesCount(), 1);
    // The row stores a colour number, 12, and not the colour itself. The chart gets what
    // DetermineChartElementColour makes of that number, so both sides must go through the same
    // mapping.
    EXPECT_EQ(colourOf(chart(1), 1), modOlectraChartColours::DetermineChartElementColour(12));
}

// Each refusal depends on the pair of source list and target: oscillator palette to pane, slot
// list to pane, indicator palette to slots. The order of the three drops is the order of the boxes
// compared at the end.
TEST_F(DesignLists, refused_drops_show_their_message_and_change_nothing)
{
    ModalScript script;
    for (int k = 0; k < 3; ++k)
        script.answerMessageBox(CD_frmMsgbox::Ok);
    addRow(2, QStringLiteral("ABC"), QStringLiteral("Price"));
    window().txtSymbol().setText(QStringLiteral("ABC"));
    select(oscillators(), QStringLiteral("Momentum"));
    window().D_DragDrop(0, oscillators());
    // Row 1 is an empty slot, yet the drop is still refused with the message about moving
    // oscillators: the source list decides, not what the row holds.
    window().OscBtmDgn().setSelectedRow(1);
    window().D_DragDrop(0, window().OscBtmDgn());
    select(indicators(), QStringLiteral("Price"));
    window().OscBtmDgn_DragDrop(indicators());
    // Without a selected row, a drop does nothing at all.
    designList(2).setSelectedRow(0);
    // List 2 holds a row, but row 0 means no selection, as grid rows count from 1. The box count
    // staying at three shows that this drop is silent.
    window().D_DragDrop(0, designList(2));
    EXPECT_EQ(boxes(script),
              (std::vector<std::pair<QString, QString>>{
                  {"Cannot add an oscillator to an indicator chart. Please select 'Oscillator View' from the layout "
                   "menu to view oscillators.",
                   "Error"},
                  {"Cannot move oscillators onto an indicator chart.", "Error"},
                  {"Cannot add indicators to an oscillator chart.", "Error"}}));
    EXPECT_TRUE(texts(designList(0)).isEmpty());
    EXPECT_EQ(slotTexts(), QStringList(4, QStringLiteral("<Empty Slot>")));
    EXPECT_EQ(optionDialogs, 0);
}

// The first drop succeeds and sets the target to 2, which gives the later refusals a value they
// could wrongly overwrite. Three refused pane drops and one refused slot drop make the four boxes
// answered in advance.
TEST_F(DesignLists, a_symbol_without_data_is_refused_and_only_a_slot_drop_moves_the_target)
{
    ModalScript script;
    for (int k = 0; k < 4; ++k)
        script.answerMessageBox(CD_frmMsgbox::Ok);
    dropIndicator(2, QStringLiteral("ABC"), QStringLiteral("Price"));
    // Blank, unknown and path-like symbols have no data.
    for (const char* symbol : {"  ", "NOPE", "../ABC"})
        dropIndicator(1, QString::fromLatin1(symbol), QStringLiteral("Price"));
    // Still the pane of the successful drop: the symbol is refused before pane 1 becomes the
    // target.
    EXPECT_EQ(window().DesignDropTarget(), 2);
    dropOscillator(QString(), QStringLiteral("Momentum"));
    // A slot drop differs: the target moves to the slot list even though the empty symbol is
    // refused. A later Enter would therefore replay onto the slots.
    EXPECT_EQ(window().DesignDropTarget(), kSlotListTarget);
    ASSERT_EQ(script.shown().size(), 4U);
    for (const auto& record : script.shown()) {
        EXPECT_EQ(record.text, kNoData);
        EXPECT_EQ(record.title, "Data not found");
        EXPECT_EQ(record.type, 0);
    }
    EXPECT_TRUE(texts(designList(1)).isEmpty());
    EXPECT_EQ(optionDialogs, 0);
}

TEST_F(DesignLists, the_options_answer_decides_whether_and_which_row_is_added)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    // The queue is used front to back, one answer per drop: CANCEL adds nothing, the first 20
    // makes row 1, the second 20 would repeat that text, and 30 makes row 2. Hence four dialogs
    // but two rows.
    optionAnswers = {"CANCEL", "20", "20", "30"};
    for (int k = 0; k < 4; ++k)
        dropIndicator(3, QStringLiteral("ABC"), QStringLiteral("Typical Price"));
    // Cancelled: no row, but the target is the list. The same text twice: one row.
    EXPECT_EQ(window().DesignDropTarget(), 3);
    EXPECT_EQ(optionDialogs, 4);
    EXPECT_EQ(texts(designList(3)), (QStringList{"ABC - Typical Price (20)", "ABC - Typical Price (30)"}));
    // 23 is the default colour that the scripted "Typical Price" class reports; a new row takes it
    // from the class.
    EXPECT_EQ(designList(3).CellItemData(2, 3), 23);
    // One HiLoOpenClose per pane: other options give a box, the same options nothing.
    dropIndicator(0, QStringLiteral("ABC"), QStringLiteral("HiLoOpenClose"));
    EXPECT_FALSE(window().Design_AddEntry(0, QStringLiteral("XYZ"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick")));
    // Repeats the text already on the list, so it is refused without a box. The single queued
    // answer is used by the call above, which asks for CandleStick beside the existing Bar.
    EXPECT_FALSE(window().Design_AddEntry(0, QStringLiteral("ABC"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar")));
    EXPECT_EQ(texts(designList(0)), QStringList{"ABC - HiLoOpenClose (Bar)"});
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text, "Only one HiLoOpenClose series per chart is allowed.");
    EXPECT_EQ(script.shown()[0].title, "One HiLoOpenClose");
}

// Three moves in sequence, each building on the lists the previous one left: a drawn line to an
// empty pane, a HiLoOpenClose row to a pane that has one, and a refused duplicate.
TEST_F(DesignLists, a_move_keeps_the_colour_and_undraws_the_item_from_its_old_pane)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"), QString(), 9);
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"), 5);
    addRow(1, QStringLiteral("ABC"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 7);
    // Switching to display mode and back leaves the items drawn on their panes while the lists can
    // be edited again. Without this, the move would have no series to take off pane 0.
    window().ModeSwitch(true);
    window().ModeSwitch(false);
    ASSERT_EQ(chart(0).group(1).seriesCount(), 1);
    designList(0).setSelectedRow(1);
    window().D_DragDrop(2, designList(0));
    // The second column is empty because the moved row is not drawn on its new pane yet, although
    // it had been drawn on the old one.
    EXPECT_EQ(rows(designList(2)), (std::vector<QStringList>{{"ABC - Price ()", ""}}));
    EXPECT_EQ(designList(2).CellItemData(1, 3), 9);
    // The remaining row has moved up to row 1, which is why the next move selects row 1 again.
    EXPECT_EQ(texts(designList(0)), QStringList{"XYZ - HiLoOpenClose (Bar)"});
    EXPECT_EQ(paneState(0).group(1).LiveSeries, 0); // the price line left pane 0
    // A HiLoOpenClose row may join a pane that has one with other options.
    designList(0).setSelectedRow(1);
    window().D_DragDrop(1, designList(0));
    EXPECT_EQ(texts(designList(1)), (QStringList{"ABC - HiLoOpenClose (CandleStick)", "XYZ - HiLoOpenClose (Bar)"}));
    // A list that holds the same text refuses the move; both lists stay.
    addRow(3, QStringLiteral("XYZ"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"));
    // Row 2 is the XYZ row that has just arrived; list 3 already holds the same text.
    designList(1).setSelectedRow(2);
    window().D_DragDrop(3, designList(1));
    EXPECT_EQ(texts(designList(1)).size(), 2);
    EXPECT_EQ(texts(designList(3)).size(), 1);
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text, "Cannot transfer this indicator - it already exists on the target chart.");
    EXPECT_EQ(script.shown()[0].title, "Drag-Drop error");
}

// A slot item is identified by its whole text, options included: RSI with 14 twice takes one slot,
// while 7, 8 and 9 for XYZ take three more and fill the four.
TEST_F(DesignLists, oscillators_fill_the_first_free_slot_until_none_is_left)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    optionAnswers = {"14", "14", "7", "8", "9"};
    dropOscillator(QStringLiteral("ABC"), QStringLiteral("RSI"));
    window().OscBtmDgn().setCellText(2, 1, QStringLiteral("<Empty Slot>"));
    dropOscillator(QStringLiteral("ABC"), QStringLiteral("RSI")); // the same item: nothing changes
    EXPECT_EQ(slotTexts(), (QStringList{"ABC - RSI (14)", "<Empty Slot>", "<Empty Slot>", "<Empty Slot>"}));
    for (int k = 0; k < 3; ++k)
        dropOscillator(QStringLiteral("XYZ"), QStringLiteral("RSI"));
    EXPECT_EQ(optionDialogs, 5);
    // All four slots are taken, so the drop ends before the options are asked for: the counter
    // stays at 5 and the "No empty slots available" box appears instead.
    dropOscillator(QStringLiteral("XYZ"), QStringLiteral("RSI"));
    EXPECT_EQ(optionDialogs, 5); // no options dialog for a fifth
    EXPECT_EQ(slotTexts(), (QStringList{"ABC - RSI (14)", "XYZ - RSI (7)", "XYZ - RSI (8)", "XYZ - RSI (9)"}));
    EXPECT_EQ(window().OscBtmDgn().CellIcon(2, 1), 1);
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text, "No empty slots available");
    EXPECT_EQ(script.shown()[0].title, "Error");
}

TEST_F(DesignLists, delete_and_trash_remove_rows_and_free_slots)
{
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("Price"));
    // Slots are numbered from 0 here but grid rows from 1, so slot 1 is row 2, the row deleted
    // further down.
    addSlot(1, QStringLiteral("ABC"), QStringLiteral("Momentum"));
    window().D_KeyUp(0, kDelete); // nothing selected
    window().OscBtmDgn().setSelectedRow(1);
    window().OscBtmDgn_KeyUp(kDelete); // an empty slot
    EXPECT_EQ(texts(designList(0)).size(), 2);
    designList(0).setSelectedRow(1);
    window().D_KeyUp(0, kDelete);
    // Deleting a row moves the next one up, so XYZ is now row 1 and the trash drop below selects
    // row 1 once more.
    EXPECT_EQ(texts(designList(0)), QStringList{"XYZ - Price ()"});
    designList(0).setSelectedRow(1);
    window().picTrash_DragDrop(designList(0));
    EXPECT_TRUE(texts(designList(0)).isEmpty());
    window().OscBtmDgn().setSelectedRow(2);
    window().OscBtmDgn_KeyUp(kDelete);
    window().OscBtmDgn().setSelectedRow(1);
    window().picTrash_DragDrop(window().OscBtmDgn()); // an empty slot stays empty
    // Unlike a design list, the slot list keeps its four rows: deleting puts the placeholder text
    // back instead of removing the row.
    EXPECT_EQ(slotTexts(), QStringList(4, QStringLiteral("<Empty Slot>")));
}

TEST_F(DesignLists, a_double_click_on_the_colour_recolours_a_drawn_bar_item_once)
{
    ModalScript script;
    addRow(0, QStringLiteral("ABC"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"), 22);
    window().ModeSwitch(true);
    window().ModeSwitch(false);
    // Makes sure that the item is drawn before it is recoloured; otherwise there would be no chart
    // style to compare with afterwards.
    ASSERT_EQ(designList(0).CellText(1, 2), "1-4");
    window().D_DblClick(0, 1, 1);
    window().D_DblClick(0, 1, 2);
    // Scripted after the clicks on columns 1 and 2, which must open nothing. The one dialog shown
    // belongs to column 3, the colour column.
    script.pickColour(1, 3);
    window().D_DblClick(0, 1, 3);
    ASSERT_EQ(script.shown().size(), 1U);
    const std::int32_t picked = designList(0).CellItemData(1, 3);
    EXPECT_NE(picked, 22);
    // The new number must reach both places: the row's item data and, once mapped, the style of
    // the series already drawn, without another mode switch.
    EXPECT_EQ(colourOf(chart(0), 1), modOlectraChartColours::DetermineChartElementColour(static_cast<std::int16_t>(picked)));
}

// Replay combines three things at the moment of Enter: the current drop target, the row selected
// in the palette and the text of the symbol box.
TEST_F(DesignLists, enter_replays_the_last_drop_for_the_symbol_typed)
{
    ModalScript script;
    // Before any drop, Enter in the indicator palette or the symbol box adds to the first list.
    window().txtSymbol().setText(QStringLiteral("ABC"));
    select(indicators(), QStringLiteral("Price"));
    window().lstIndicators_KeyUp(kEnter);
    window().txtSymbol().setText(QStringLiteral("XYZ"));
    // "Price" is still selected in the palette, so a new symbol and Enter are enough to add the
    // XYZ row to the same list.
    window().txtSymbol_KeyUp(kEnter);
    EXPECT_EQ(texts(designList(0)), (QStringList{"ABC - Price ()", "XYZ - Price ()"}));
    // After an add, the symbol is left selected, so the next one typed replaces it.
    EXPECT_EQ(window().txtSymbol().selectedText(), "XYZ");
    // The oscillator palette replays only a slot drop.
    select(oscillators(), QStringLiteral("Momentum"));
    // The target is still list 0, which cannot take an oscillator, so nothing is added until a
    // slot drop has made the slot list the target.
    window().lstOscillators_KeyUp(kEnter);
    EXPECT_EQ(slotTexts()[0], "<Empty Slot>");
    dropOscillator(QStringLiteral("ABC"), QStringLiteral("Momentum"));
    window().txtSymbol().setText(QStringLiteral("XYZ"));
    window().lstOscillators_KeyUp(kEnter);
    EXPECT_EQ(slotTexts().mid(0, 2), (QStringList{"ABC - Momentum (1 days.)", "XYZ - Momentum (1 days.)"}));
    // A target list but no selected row in its palette: nothing, and the text stays unselected.
    window().lstOscillators().setSelectedRow(0);
    // Clears any selection left by the earlier Enter, so that the check below can tell whether
    // this Enter selected the text again.
    window().txtSymbol().deselect();
    window().txtSymbol_KeyUp(kEnter);
    EXPECT_TRUE(window().txtSymbol().selectedText().isEmpty());
}

// Setting the text from code is enough to trigger the upper-casing; no key press is needed. Caret
// position 3 is the end of the three letters.
TEST_F(DesignLists, the_symbol_box_writes_upper_case_with_the_caret_at_the_end)
{
    window().txtSymbol().setText(QStringLiteral("abc"));
    EXPECT_EQ(window().txtSymbol().text(), "ABC");
    EXPECT_EQ(window().txtSymbol().cursorPosition(), 3);
}
} // namespace design_lists_test
