// The exception list: collecting messages, the window's height by line
// count, double-height rows for long messages, and closing it.
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include "interface_fixture.h"
#include "platform/grid/grid.h"
#include "tests/platform/grid/grid_test_support.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/ui_common/modFonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTimer>

using vd::CD_frmExceptionHandler;
using ::testing::ElementsAre;

namespace {

// Tests add messages through the static EXCEPTION_ calls and look at the result through list(),
// which returns the one shared window. Showing that window empties it, and several tests rely on
// this to start a new round.
class ExceptionList : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        vd::modFonts::Startup_fonts();
    }
    static CD_frmExceptionHandler& list() { return CD_frmExceptionHandler::instance(); }
    static void addShortMessages(int count)
    {
        for (int n = 1; n <= count; ++n)
            CD_frmExceptionHandler::EXCEPTION_Add(QStringLiteral("[DATA ERROR] Message %1.").arg(n));
    }
    // Runs `whileShown` once the real window is up, then lets it go on.
    static void displayWith(const std::function<void()>& whileShown)
    {
        // EXCEPTION_Display returns only after the window has closed, so the work must be queued
        // before the call; the zero timer fires once the display's event loop runs. References
        // held by `whileShown` stay valid because the caller is still waiting here.
        QTimer::singleShot(0, whileShown);
        // Should the window stay open, the test fails rather than hangs. The
        // guard goes with this display, so it cannot close a later test's window.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            // The lookup by name gives null when there is no such window, so a guard that fires
            // late does nothing.
            if (auto* open = platform::ui::existingFormInstance(QStringLiteral("CD_frmExceptionHandler")))
                open->Unload();
        });
        guard.start(60000);
        CD_frmExceptionHandler::EXCEPTION_Display();
    }
};

TEST_F(ExceptionList, shows_nothing_when_nothing_was_added)
{
    ModalScript script;
    CD_frmExceptionHandler::EXCEPTION_Display();
    EXPECT_TRUE(script.shown().empty());
    // Displaying an empty list does not even create the window.
    EXPECT_EQ(platform::ui::existingFormInstance(QStringLiteral("CD_frmExceptionHandler")), nullptr);
}

TEST_F(ExceptionList, collects_trimmed_messages_hidden_until_they_are_shown_once)
{
    CD_frmExceptionHandler::EXCEPTION_Add("  [BUY ERROR] Invalid date.  ");
    CD_frmExceptionHandler::EXCEPTION_Add("[BUY ERROR] Invalid quantity.");
    // Adding a message loads the window without showing it, so messages can pile up until
    // EXCEPTION_Display is called.
    EXPECT_TRUE(list().isLoaded());
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(list().lstExceptions().CellIcon(1, 1), 6);
    EXPECT_EQ(list().lstExceptions().CellIndent(1, 1), 4);

    ModalScript script;
    script.closeExceptionList();
    CD_frmExceptionHandler::EXCEPTION_Display();
    ASSERT_EQ(script.shown().size(), 1u);
    // Messages come out in the order they were added, without the blanks around the first one.
    EXPECT_EQ(script.shown()[0].details.value("messages").toStringList(),
              QStringList({"[BUY ERROR] Invalid date.", "[BUY ERROR] Invalid quantity."}));

    // Shown once: the list is empty and a second display shows nothing.
    EXPECT_FALSE(list().isLoaded());
    EXPECT_EQ(list().ExceptionLineCount(), 0);
    CD_frmExceptionHandler::EXCEPTION_Display();
    // The script lives through both displays, so a count that stays at 1 means the second one
    // opened nothing.
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(ExceptionList, the_window_is_four_to_ten_default_rows_high)
{
    // Each pair is the number of messages and the rows expected: 1 message still gets 4 rows, 7
    // get 7, and 15 stop at 10. Every round starts empty because the display before it unloaded
    // the list.
    for (auto [messages, rows] : {std::pair{1, 4}, {4, 4}, {5, 5}, {7, 7}, {10, 10}, {15, 10}}) {
        addShortMessages(messages);
        ModalScript script;
        script.closeExceptionList();
        CD_frmExceptionHandler::EXCEPTION_Display();
        // The sizes are read after the scripted close, so unloading has to leave the geometry of
        // the grid and the window in place.
        const auto& grid = list().lstExceptions();
        EXPECT_EQ(grid.height(), rows * grid.DefaultRowHeight()) << messages << " messages";
        // The base panel starts where the grid ends and the window ends with the panel, so a
        // change in grid height must move both.
        EXPECT_EQ(list().picBase().y(), grid.y() + grid.height());
        EXPECT_EQ(list().height(), list().picBase().y() + list().picBase().height());
        EXPECT_EQ(script.shown().at(0).details.value("rows").toInt(), rows);
    }
}

TEST_F(ExceptionList, a_message_wider_than_the_list_takes_two_lines)
{
    addShortMessages(3);
    const QString longMessage = QStringLiteral("[DATA ERROR] Cannot add BHP - MA (21). Inadequate data in data file "
                                               "to chart symbol under current default charting period.");
    CD_frmExceptionHandler::EXCEPTION_Add(longMessage);
    const auto& grid = list().lstExceptions();
    // Rows count from 1: the three short messages are rows 1 to 3 and the long one is row 4.
    EXPECT_EQ(grid.RowHeight(3), grid.DefaultRowHeight());
    EXPECT_EQ(grid.RowHeight(4), 2 * grid.DefaultRowHeight());
    // Lines are counted, not rows: 3 single lines plus 2 for the long message make 5.
    EXPECT_EQ(list().ExceptionLineCount(), 5);

    ModalScript script;
    script.closeExceptionList();
    CD_frmExceptionHandler::EXCEPTION_Display();
    // Four messages counted by row would give a window of 4 rows; 5 shows that its height follows
    // the line count.
    EXPECT_EQ(script.shown().at(0).details.value("rows").toInt(), 5);
}

TEST_F(ExceptionList, escape_and_enter_close_the_window_and_the_next_message_starts_a_new_list)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        // Fifteen lines exceed the ten rows of the tallest window, so the scroll bar must have a
        // range.
        addShortMessages(15);
        bool scrolls = false;
        displayWith([&] {
            scrolls = list().lstExceptions().view()->verticalScrollBar()->maximum() > 0;
            QTest::keyClick(&list(), key);
        });
        EXPECT_TRUE(scrolls);
        EXPECT_FALSE(list().isLoaded());
        EXPECT_EQ(list().lstExceptions().Rows(), 0);

        CD_frmExceptionHandler::EXCEPTION_Add("[EDIT ERROR] Next.");
        EXPECT_THAT(grid_test::columnTexts(list().lstExceptions(), 1), ElementsAre("[EDIT ERROR] Next."));
        EXPECT_EQ(list().ExceptionLineCount(), 1);
        // The single message was never displayed, so the list is closed by hand to let the next
        // key start with an empty one.
        list().lblOK_Click();
    }
}

TEST_F(ExceptionList, the_ok_button_closes_the_window)
{
    addShortMessages(2);
    displayWith([] { QTest::mouseClick(list().findChild<QWidget*>("lblOK"), Qt::LeftButton); });
    EXPECT_FALSE(list().isLoaded());
}

TEST(ExceptionLineCount, stops_at_the_largest_count_and_never_wraps)
{
    using vd::exception_list::addLines;
    EXPECT_EQ(addLines(0, 1), 1);
    // 32765 + 2 just reaches 32767, the largest signed 16-bit value. From 32766 the sum would be
    // 32768, so the count stays at 32767.
    EXPECT_EQ(addLines(32765, 2), 32767);
    EXPECT_EQ(addLines(32766, 2), 32767);
    EXPECT_EQ(addLines(32767, 1), 32767);
}

TEST(ExceptionWindowRows, are_four_up_to_four_lines_then_the_count_up_to_ten)
{
    using vd::exception_list::visibleRows;
    // The values stand on both sides of each limit (4 and 5, 10 and 11), and the last is the
    // largest count addLines can return.
    EXPECT_EQ(visibleRows(1), 4);
    EXPECT_EQ(visibleRows(4), 4);
    EXPECT_EQ(visibleRows(5), 5);
    EXPECT_EQ(visibleRows(10), 10);
    EXPECT_EQ(visibleRows(11), 10);
    EXPECT_EQ(visibleRows(32767), 10);
}

} // namespace
