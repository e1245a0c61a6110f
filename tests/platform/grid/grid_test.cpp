// The grid control: how rows come to exist, what cells hold, columns by
// index and key, selection, events, redrawing and the focus mark.
#include "platform/grid/grid.h"

#include "platform/ui/skin_style.h"
#include "tests/platform/grid/grid_test_support.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using platform::grid::Grid;
using ::testing::ElementsAre;

namespace {

// Gives each column its key as the second argument too, and hands back the same grid. Columns must
// exist before cells are written, since a write to an unknown column throws.
Grid& withColumns(Grid& grid, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        grid.AddColumn(QString::fromUtf8(key), QString::fromUtf8(key));
    return grid;
}

TEST(GridRows, a_cell_of_the_row_after_the_last_adds_that_row_and_nothing_further_away_does)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main", "Ext"});
    // Each of these four writes goes through a different setter and addresses row Rows() + 1, so
    // each adds exactly one row.
    grid.CellDetails(1, 1, "first", 0x40020, 6);
    grid.setCellText(2, 2, "second");
    grid.setCellIcon(3, 1, 6);
    grid.setCellItemData(4, 2, 9);
    EXPECT_EQ(grid.Rows(), 4);
    // With four rows, row 5 could be added by a write, but row 6 would leave a gap. Reading never
    // adds a row, so even row 5 throws there.
    EXPECT_THROW(grid.setCellText(6, 1, "gap"), std::out_of_range);
    EXPECT_THROW(grid.CellText(5, 1), std::out_of_range);
    EXPECT_THROW(grid.setCellText(1, 3, "no such column"), std::out_of_range);
    // The failed calls must leave no row behind, neither in the grid nor in the view's model.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.view()->model()->rowCount(), 4);
}

TEST(GridRows, insert_and_remove_keep_the_order_of_the_other_rows)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main"});
    for (const char* text : {"a", "b", "c"})
        grid.setCellText(grid.Rows() + 1, 1, text);
    grid.setRowVisible(3, false);
    // AddRow puts the new row at the given number and moves the rest down: a b c becomes top a b
    // c, and then, with row 3 added, top a mid b c.
    grid.AddRow(1);
    grid.setCellText(1, 1, "top");
    grid.AddRow(3);
    grid.setCellText(3, 1, "mid");
    EXPECT_THAT(grid_test::columnTexts(grid, 1), ElementsAre("top", "a", "mid", "b", "c"));
    EXPECT_FALSE(grid.RowVisible(5)); // "c" stayed hidden when rows went in above it
    EXPECT_TRUE(grid.view()->isRowHidden(4));

    // Taking out "a" moves "c" from row 5 to row 4, which is view row 3, and its hidden state has
    // to move with it.
    grid.RemoveRow(2);
    EXPECT_THAT(grid_test::columnTexts(grid, 1), ElementsAre("top", "mid", "b", "c"));
    EXPECT_TRUE(grid.view()->isRowHidden(3));
    EXPECT_THROW(grid.RemoveRow(5), std::out_of_range);

    // Clear() drops the rows and keeps the columns; Clear(true) drops the columns as well.
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Columns(), 1);
    grid.Clear(true);
    EXPECT_EQ(grid.Columns(), 0);
}

// A change that could not be stored is taken back whole: the rows put back
// from a copy are those of the copy, in the grid and in its view, however
// the rows were added, removed, filled or hidden meanwhile, and the
// selection stays on its row.
TEST(GridRows, rows_put_back_from_a_copy_are_the_copy_in_the_grid_and_its_view)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main", "URL"});
    for (const char* text : {"a", "b", "c"})
        grid.setCellText(grid.Rows() + 1, 1, text);
    grid.setRowVisible(2, false);
    grid.setSelectedRow(1);
    // The copy is taken with "b" hidden and "a" selected. Both must come back, not just the texts.
    const auto copy = grid.copyOfRows();

    // After this insert the rows are new, a, b, c. Row 3 is therefore "b", which is renamed and
    // shown, and row 4 is "c", which is removed.
    grid.AddRow(1);
    grid.setCellText(1, 1, "new");
    grid.setCellText(3, 1, "renamed");
    grid.setRowVisible(3, true);
    grid.RemoveRow(4);
    grid.putRowsBack(copy);

    EXPECT_THAT(grid_test::columnTexts(grid, 1), ElementsAre("a", "b", "c"));
    EXPECT_EQ(grid.view()->model()->rowCount(), 3);
    EXPECT_FALSE(grid.RowVisible(2));
    EXPECT_TRUE(grid.view()->isRowHidden(1));
    // "a" had moved to row 2 when a row went in above it. The selection follows it back to row 1.
    EXPECT_EQ(grid.SelectedRow(), 1);
}

TEST(GridRows, row_height_follows_the_default_until_set)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main"});
    grid.setCellText(1, 1, "one");
    grid.setCellText(2, 1, "two");
    // The height of row 2 is set before the default changes, which shows that a later default does
    // not override it. Row 1 has no height of its own and takes the new 20.
    grid.setRowHeight(2, 36);
    grid.setDefaultRowHeight(20);
    EXPECT_EQ(grid.RowHeight(1), 20);
    EXPECT_EQ(grid.RowHeight(2), 36);
    EXPECT_EQ(grid.view()->rowHeight(0), 20);
    EXPECT_EQ(grid.view()->rowHeight(1), 36);
}

// What the view shows of each row: its text, hidden or not, and its height.
std::vector<std::string> viewRows(const Grid& grid)
{
    // A hidden row has height 0 in the view, so for such rows the height comes from the grid,
    // which still knows it. Model rows count from 0 and grid rows from 1, hence row + 1.
    std::vector<std::string> rows;
    const QAbstractItemModel& model = *grid.view()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back(model.index(row, 0).data().toString().toStdString() +
                       (grid.view()->isRowHidden(row) ? " hidden " : " shown ") +
                       std::to_string(grid.view()->isRowHidden(row) ? grid.RowHeight(row + 1)
                                                                    : grid.view()->rowHeight(row)));
    return rows;
}

// Mixes inserting, appending, hiding, resizing and removing in one batch, then compares the view
// with the rows that should result.
TEST(GridRowBatch, the_view_takes_every_row_change_of_a_batch_in_its_place)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main", "URL"});
    for (const char* text : {"a", "b", "c"})
        grid.setCellText(grid.Rows() + 1, 1, text);
    grid.setRowVisible(3, false); // hidden before the batch: stays with "c" when rows go in above it
    grid.setSelectedRow(2);
    {
        // The inner braces set the batch's lifetime: its destructor ends the batch, so the view is
        // checked after the closing brace.
        Grid::RowBatch batch(grid);
        grid.AddRow(1);
        grid.CellDetails(1, 1, "top", platform::grid::kTextSingleLineWordEllipsis, 1, QColor(), QColor(), nullptr,
                         4);
        for (const char* text : {"x", "y", "z"}) {
            // Kept in a variable because the first write adds the row; a second call to Rows() + 1
            // would point one row further.
            const int row = grid.Rows() + 1;
            grid.setCellText(row, 1, text);
            grid.setCellText(row, 2, QStringLiteral("url ") + QString::fromUtf8(text));
            grid.setRowVisible(row, false);
        }
        // Row 2 is "a" by now, since "top" went in above it.
        grid.setRowHeight(2, 30);
        // There are seven rows at this point: top, a, b, c, x, y, z. Row 7 - 1 = 6 is "y", which
        // leaves six.
        grid.RemoveRow(grid.Rows() - 1); // "y"
        EXPECT_EQ(grid.SelectedRow(), 3) << "the selection follows its row while the batch is open";
    }
    EXPECT_THAT(viewRows(grid), ElementsAre("top shown 18", "a shown 30", "b shown 18", "c hidden 18",
                                            "x hidden 18", "z hidden 18"));
    EXPECT_THAT(grid_test::columnTexts(grid, 2), ElementsAre("", "", "", "", "url x", "url z"));
    EXPECT_EQ(grid.CellIndent(1, 1), 4);
    EXPECT_EQ(grid.ColumnIndex("URL"), 2);
    EXPECT_EQ(grid.ColumnKey(1), "Main");
    EXPECT_EQ(grid.SelectedRow(), 3);
    EXPECT_EQ(grid.CellText(grid.SelectedRow(), 1), "b");
}

// No row is added or removed here, so the view has to pick up changes of visibility and text
// alone, without a change in the row count to prompt it.
TEST(GridRowBatch, shown_and_hidden_rows_of_a_batch_without_new_rows_reach_the_view)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main"});
    for (const char* text : {"head", "one", "two", "next"})
        grid.setCellText(grid.Rows() + 1, 1, text);
    for (int row = 2; row <= 3; ++row)
        grid.setRowVisible(row, false);
    grid.setSelectedRow(4);
    {
        Grid::RowBatch batch(grid);
        for (int row = 2; row <= 3; ++row)
            grid.setRowVisible(row, true);
        // This hides the selected row. The selection still stays on it, as the last check shows.
        grid.setRowVisible(4, false);
        grid.setCellText(1, 1, "open");
        // Locals are destroyed in reverse order, so inner ends first and the outer batch last.
        // Adding or clearing columns throws while a batch is open.
        Grid::RowBatch inner(grid); // batches nest: the outer one's end shows all
        EXPECT_THROW(grid.AddColumn("Late"), std::logic_error);
        EXPECT_THROW(grid.Clear(true), std::logic_error);
    }
    EXPECT_THAT(viewRows(grid), ElementsAre("open shown 18", "one shown 18", "two shown 18", "next hidden 18"));
    EXPECT_EQ(grid.SelectedRow(), 4);
}

TEST(GridCells, every_detail_reads_back_as_written)
{
    const grid_test::AustralianCellFormats formats;
    Grid grid("lstMain");
    withColumns(grid, {"Main", "Date", "Volume"});
    QFont bold("Arial", 9);
    bold.setBold(true);
    // After the text come the text format, icon, back colour, text colour, font, indent and item
    // data, each read back below. The blanks around the heading must survive as well.
    grid.CellDetails(1, 1, "  Heading  ", 0x40020, 2, QColor(210, 180, 140), QColor(Qt::red), &bold, 4, 1234);
    grid.setCellText(1, 2, QDate(2004, 3, 9));
    grid.setCellText(1, 3, 250000);

    EXPECT_EQ(grid.CellText(1, 1), QString("  Heading  "));
    EXPECT_EQ(grid.CellTextFormat(1, 1), 0x40020);
    EXPECT_EQ(grid.CellIcon(1, 1), 2);
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(210, 180, 140));
    EXPECT_EQ(grid.CellForeColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(grid.CellFont(1, 1).bold());
    EXPECT_EQ(grid.CellIndent(1, 1), 4);
    EXPECT_EQ(grid.CellItemData(1, 1), 1234);
    // A date value shows in the user's short date format, a number as digits.
    EXPECT_EQ(grid.CellText(1, 2), QString("9/3/04"));
    // The cell keeps the date itself and not its display text, so the full year can be read back
    // although the text shows two digits.
    EXPECT_EQ(grid.CellValue(1, 2).toDate(), QDate(2004, 3, 9));
    EXPECT_EQ(grid.CellText(1, 3), QString("250000"));
    // Cells never written hold nothing.
    EXPECT_EQ(grid.CellIcon(1, 2), -1);
    // An invalid colour means that none was set, which differs from black, a valid colour. In the
    // same way -1 means no icon, as 0 could be a real one.
    EXPECT_FALSE(grid.CellBackColor(1, 2).isValid());
}

TEST(GridCells, text_width_grows_with_the_text_and_the_font)
{
    Grid grid("lstMain");
    withColumns(grid, {"Main"});
    grid.setCellText(1, 1, "short");
    grid.setCellText(2, 1, "a much longer message than the first");
    // Rows 2 and 3 hold the same text and start from the same font, so the doubled size alone
    // accounts for the greater width of row 3.
    QFont large = grid.CellFont(2, 1);
    large.setPointSize(large.pointSize() * 2);
    grid.setCellText(3, 1, "a much longer message than the first");
    grid.setCellFont(3, 1, large);
    EXPECT_GT(grid.EvaluateTextWidth(1, 1), 0);
    EXPECT_GT(grid.EvaluateTextWidth(2, 1), grid.EvaluateTextWidth(1, 1));
    EXPECT_GT(grid.EvaluateTextWidth(3, 1), grid.EvaluateTextWidth(2, 1));
}

TEST(GridCells, colour_values_convert_from_the_stored_red_green_blue_order)
{
    EXPECT_EQ(platform::grid::colorFromRef(255), QColor(255, 0, 0));
    EXPECT_EQ(platform::grid::colorFromRef(0xBEBEBE), QColor(190, 190, 190));
    // Red sits in the lowest byte: 0x8CB4D2 splits into D2 = 210 red, B4 = 180 green and 8C = 140
    // blue. A value of -1 stands for no colour.
    EXPECT_EQ(platform::grid::colorFromRef(0x8CB4D2), QColor(210, 180, 140));
    EXPECT_FALSE(platform::grid::colorFromRef(-1).isValid());
}

TEST(GridColumns, are_found_by_creation_index_or_key)
{
    Grid grid("lstMarket");
    withColumns(grid, {"Symbol", "Last Update", "Alerts"});
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.ColumnKey(2), QString("Last Update"));
    EXPECT_EQ(grid.ColumnIndex("Alerts"), 3);
    // Columns count from 1, so 0 is free to mean not found. Looking up an index is the way to ask
    // whether a key exists, because the other calls throw for an unknown key.
    EXPECT_EQ(grid.ColumnIndex("PE"), 0);
    EXPECT_THROW(grid.ColumnVisible("PE"), std::out_of_range);
    EXPECT_THROW(grid.ColumnWidth(4), std::out_of_range);

    grid.setColumnVisible("Last Update", false);
    EXPECT_FALSE(grid.ColumnVisible(2));
    // Column 2 of the grid is column 1 of the view, which counts from 0.
    EXPECT_TRUE(grid.view()->isColumnHidden(1));
    grid.setColumnWidth(3, 22);
    EXPECT_EQ(grid.ColumnWidth("Alerts"), 22);
    EXPECT_EQ(grid.view()->columnWidth(2), 22);
}

TEST(GridColumns, a_hidden_column_keeps_its_width_and_gets_it_back_when_shown)
{
    Grid grid("lstMarket");
    // The column is created hidden with a width of 90. The view reports 0 for a hidden column, so
    // the grid has to remember the width itself.
    grid.AddColumn("Symbol", "Symbol", platform::grid::kHeaderLeft, -1, 90, false);
    EXPECT_FALSE(grid.ColumnVisible(1));
    EXPECT_EQ(grid.ColumnWidth(1), 90);
    grid.setColumnWidth(1, 120);
    EXPECT_EQ(grid.ColumnWidth(1), 120);
    grid.setColumnVisible(1, true);
    EXPECT_EQ(grid.view()->columnWidth(0), 120);
    // A width the user drags is the column's width from then on.
    grid.view()->horizontalHeader()->resizeSection(0, 75);
    EXPECT_EQ(grid.ColumnWidth(1), 75);
}

TEST(GridColumns, columns_stand_in_the_order_of_their_numbers_equal_numbers_by_creation)
{
    // The numbers may collide while they are being set, for example when A gets 2 while B still
    // has it, so the final order must depend on all the numbers and not on the steps taken.
    Grid grid("lstMarket");
    withColumns(grid, {"A", "B", "C", "D", "E"});
    grid.setColumnVisible(2, false); // hidden columns hold their place too
    // Set one after another, these numbers describe E A D B C; no single
    // step moves a column to its final place.
    for (auto [column, number] : {std::pair{1, 2}, {2, 4}, {3, 5}, {4, 3}, {5, 1}})
        grid.setColumnOrder(column, number);
    std::vector<int> positions;
    for (int column = 1; column <= 5; ++column)
        positions.push_back(grid.ColumnOrder(column));
    EXPECT_THAT(positions, ElementsAre(2, 4, 5, 3, 1));
    // E, the fifth column created, stands first; the header counts it as section 4.
    EXPECT_EQ(grid.view()->horizontalHeader()->logicalIndex(0), 4);

    // A number shared with a column that keeps its own: the earlier-created column goes first.
    grid.setColumnOrder("C", 2);
    EXPECT_EQ(grid.ColumnOrder("A"), 2);
    // ColumnOrder gives the place a column actually has: C was given 2, but A already holds that
    // number and comes first, so C reads 3.
    EXPECT_EQ(grid.ColumnOrder("C"), 3);
}

TEST(GridColumns, a_column_the_user_drags_renumbers_all_by_position)
{
    Grid grid("lstMarket");
    withColumns(grid, {"A", "B", "C"});
    // The arguments are positions on screen: from place 2 to place 0, which gives C A B with the
    // numbers 1, 2, 3.
    grid.view()->horizontalHeader()->moveSection(2, 0); // C to the front
    EXPECT_EQ(grid.ColumnOrder("C"), 1);
    EXPECT_EQ(grid.ColumnOrder("A"), 2);
    // Numbers now follow the positions: giving B number 2 puts it after A.
    grid.setColumnOrder("B", 2);
    EXPECT_EQ(grid.ColumnOrder("A"), 2);
    EXPECT_EQ(grid.ColumnOrder("B"), 3);
}

// Shows a grid of three rows in a real window, for tests that need mouse, keyboard, focus or
// painting. SetUp waits until the window is exposed, since cell positions and input depend on a
// window that is laid out.
class GridOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        withColumns(grid, {"Main", "Ext"});
        for (const char* text : {"one", "two", "three"})
            grid.setCellText(grid.Rows() + 1, 1, text);
        grid.resize(300, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Takes a grid row counted from 1 and returns a point in viewport coordinates, so the mouse
    // events must be sent to the viewport and not to the grid.
    QPoint centreOfRow(int row) const
    {
        return grid.view()->visualRect(grid.view()->model()->index(row - 1, 0)).center();
    }

    Grid grid{"lstMain"};
};

TEST_F(GridOnScreen, a_click_selects_its_row_before_the_mouse_down_is_reported)
{
    EXPECT_EQ(grid.SelectedRow(), 0);
    QSignalSpy selection(&grid, &Grid::SelectionChange);
    // Starts at -1, which no selection gives, so a handler that never ran cannot pass for one that
    // saw no selected row.
    int rowAtMouseDown = -1;
    QObject::connect(&grid, &Grid::MouseDown, [&](int button, int, int x, int y) {
        rowAtMouseDown = grid.SelectedRow();
        EXPECT_EQ(button, 1);
        // Positions are reported as pixels times 15, so each one divides evenly by 15.
        EXPECT_EQ(x % 15, 0); // twips
        EXPECT_GT(y, 0);
    });
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, centreOfRow(2));
    EXPECT_EQ(rowAtMouseDown, 2);
    EXPECT_EQ(grid.SelectedRow(), 2);
    EXPECT_EQ(grid.SelectedCol(), 1);
    // One click must report one change, carrying the new row.
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.at(0).at(0).toInt(), 2);

    // Setting row 0 clears the selection. Clear() must do so as well, or the grid would go on
    // pointing at row 3 with no rows left.
    grid.setSelectedRow(0);
    EXPECT_EQ(grid.SelectedRow(), 0);
    grid.setSelectedRow(3);
    grid.Clear();
    EXPECT_EQ(grid.SelectedRow(), 0);
}

TEST_F(GridOnScreen, header_clicks_and_double_clicks_report_column_and_row)
{
    QSignalSpy columnClicks(&grid, &Grid::ColumnClick);
    QSignalSpy doubleClicks(&grid, &Grid::DblClick);
    QHeaderView* header = grid.view()->horizontalHeader();
    // The point lies a few pixels inside the section, because a press on the border between two
    // sections can start a resize instead of a click. Section 1 is reported as column 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_EQ(columnClicks.count(), 1);
    EXPECT_EQ(columnClicks.at(0).at(0).toInt(), 2);

    // A double-click is a click followed by the second press.
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, centreOfRow(3));
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, centreOfRow(3));
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(0).toInt(), 3);
    EXPECT_EQ(doubleClicks.at(0).at(1).toInt(), 1);
}

TEST_F(GridOnScreen, released_keys_are_reported_with_their_key_codes)
{
    QSignalSpy keys(&grid, &Grid::KeyUp);
    QTest::keyRelease(grid.view(), Qt::Key_Return);
    QTest::keyRelease(grid.view(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_GE(keys.count(), 2); // the Shift key's own release may follow
    // Qt's own key values differ from these: Return has to arrive as 13 and Delete as 46. The
    // second argument carries the modifiers, with 1 for Shift.
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 46);
    EXPECT_EQ(keys.at(1).at(1).toInt(), 1);
}

// The cells are painted by the grid itself, edge to edge: the skin's focus
// mark along the edge of the rows' area is what tells the user that keys go
// to the grid. Read from the window's backing store, where scrolling moves
// the pixels already painted, the mark's among them, instead of painting
// them again.
TEST_F(GridOnScreen, the_focus_mark_lines_the_rows_area_while_the_grid_has_the_focus_and_stays_there_when_it_scrolls)
{
    // Forty rows are far taller than the 200-pixel grid, which gives the scroll bar a range to
    // move in later.
    for (int row = 4; row <= 40; ++row)
        grid.setCellText(row, 1, "more");
    // A widget receives the keyboard focus only while its window is active, so the test waits for
    // that before it looks for the mark.
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    QWidget& rows = *grid.view()->viewport();
    const QColor mark = platform::ui::skin::colour(platform::ui::skin::Colour::Blue);
    // Handles waiting events first so that pending repaints are done, then grabs just the rows'
    // area. The viewport's corner is mapped to the grid because the grab is measured from the
    // grid's window.
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = rows.mapTo(&grid, QPoint(0, 0));
        return grid.windowHandle()->screen()->grabWindow(grid.winId(), at.x(), at.y(), rows.width(), rows.height())
            .toImage();
    };
    // The mark's colour at the middle of each edge of the rows' area.
    const auto markedEdges = [&](const QImage& picture) {
        // Counts from 0 to 4. Sampling the middle of each edge keeps clear of the corners, where
        // two edges meet and one could pass for the other.
        const int w = picture.width();
        const int h = picture.height();
        int marked = 0;
        for (const QPoint& middle : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
            marked += picture.pixelColor(middle) == mark;
        return marked;
    };

    // The count without the focus comes first, to prove that nothing else in the cells has the
    // mark's colour at these points.
    grid.view()->clearFocus();
    EXPECT_EQ(markedEdges(onScreen()), 0) << "without the focus";
    grid.view()->setFocus();
    EXPECT_EQ(markedEdges(onScreen()), 4);

    const int scrolledRows = 3;
    // The scroll bar counts whole rows, so 3 moves the content up by three row heights.
    grid.view()->verticalScrollBar()->setValue(scrolledRows);
    const QImage scrolled = onScreen();
    EXPECT_EQ(markedEdges(scrolled), 4);
    // Where the old bottom line would be now if it had moved with the rows: at 18 pixels a row, 54
    // pixels above the lower edge. The mark's colour there would be a stray line across the cells.
    const int carriedBottomLine = scrolled.height() - 1 - scrolledRows * grid.view()->rowHeight(0);
    EXPECT_NE(scrolled.pixelColor(scrolled.width() / 2, carriedBottomLine).name(), mark.name())
        << "the bottom line went up with the rows";

    grid.view()->clearFocus();
    EXPECT_EQ(markedEdges(onScreen()), 0) << "after the focus left";
}

TEST_F(GridOnScreen, redraw_off_suspends_painting_until_it_is_on_again)
{
    grid.setRedraw(false);
    EXPECT_FALSE(grid.Redraw());
    EXPECT_FALSE(grid.view()->viewport()->updatesEnabled());
    // Cell writes still take effect while painting is off: the fourth row is added and counted,
    // and only its display waits.
    grid.setCellText(4, 1, "four");
    grid.setRedraw(true);
    EXPECT_TRUE(grid.view()->viewport()->updatesEnabled());
    EXPECT_EQ(grid.Rows(), 4);
}

} // namespace
