// Sorting: each sort type on one table of mixed values, and what travels with
// a row when it moves.
#include "platform/grid/grid.h"

#include "tests/platform/grid/grid_test_support.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::grid::Grid;
using platform::grid::SortOrder;
using platform::grid::SortType;
using ::testing::ElementsAre;
using ::testing::Optional;

namespace {

// Five rows labelled A to E in column 1, with a different kind of value to sort by in each further
// column. The labels are unique, so reading column 1 after a sort gives the new row order.
class GridSorting : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn("Label");
        grid.AddColumn("Name");
        grid.AddColumn("Price");
        grid.AddColumn("Date");
        grid.AddColumn("Flag");
        // Numbers are stored as display text; "1,200.50" sorts before "99" as text.
        addRow("A", "beta", "1,200.50", QDate(2003, 5, 1), 23);
        addRow("B", "Alpha", "($3.25)", QDate(1999, 12, 31), 20);
        addRow("C", "alpha", "99", QString(), 19);
        addRow("D", "Gamma", "", QStringLiteral("2003-04-30"), 23);
        addRow("E", "BETA", "10.5%", QDate(2010, 1, 2), -1);
    }

    // The row number is worked out once, before the first write. That write adds the row and
    // raises Rows(), so asking again for each cell would start a new row every time.
    void addRow(const char* label, const char* name, const char* price, const QVariant& date, int icon)
    {
        const int row = grid.Rows() + 1;
        grid.CellDetails(row, 1, QString::fromUtf8(label));
        grid.setCellText(row, 2, QString::fromUtf8(name));
        grid.setCellText(row, 3, QString::fromUtf8(price));
        grid.setCellText(row, 4, date);
        grid.setCellIcon(row, 5, icon);
    }

    // Clears the keys first, so that none from an earlier sort takes part, then sorts by one key
    // and returns the labels from top to bottom.
    std::vector<std::string> sortedBy(int column, SortType type, SortOrder order = SortOrder::Ascending)
    {
        grid.SortObject().Clear();
        grid.SortObject().setKey(1, column, order, type);
        grid.Sort();
        return grid_test::columnTexts(grid, 1);
    }

    // Declared before the grid, so it is constructed first and still exists when the grid is
    // destroyed.
    grid_test::AustralianCellFormats formats;
    Grid grid{"lstSort"};
};

// One sort and the labels it should give, from top to bottom. The name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct SortCase {
    const char* name;
    int column;
    SortType type;
    SortOrder order;
    std::vector<std::string> expected;
};

class GridSortTypes : public GridSorting, public ::testing::WithParamInterface<SortCase> {};

TEST_P(GridSortTypes, orders_the_rows_by_the_key_column)
{
    const SortCase& c = GetParam();
    EXPECT_EQ(sortedBy(c.column, c.type, c.order), c.expected);
}

// For the number cases the prices read as A 1200.5, B -3.25, C 99, D nothing and E 10.5, which
// gives D B E C A. Descending reverses this completely, so the blank goes last. For the icons, A
// and D share 23 and stay in the order they were added.
INSTANTIATE_TEST_SUITE_P(
    EachType, GridSortTypes,
    ::testing::Values(
        // Character codes: capitals before small letters.
        SortCase{"text_with_case", 2, SortType::Text, SortOrder::Ascending, {"B", "E", "D", "C", "A"}},
        // Equal ignoring case keeps the earlier row first.
        SortCase{"text_without_case", 2, SortType::TextNoCase, SortOrder::Ascending, {"B", "C", "A", "E", "D"}},
        // Blank first, negative in parentheses with currency, percent, grouping.
        SortCase{"number", 3, SortType::Number, SortOrder::Ascending, {"D", "B", "E", "C", "A"}},
        SortCase{"number_descending", 3, SortType::Number, SortOrder::Descending, {"A", "C", "E", "B", "D"}},
        // Date values and a date written as text; no date first.
        SortCase{"date", 4, SortType::Date, SortOrder::Ascending, {"C", "B", "D", "A", "E"}},
        // No icon (-1) first; equal icons keep their order.
        SortCase{"icon", 5, SortType::Icon, SortOrder::Ascending, {"E", "C", "B", "A", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridSorting, a_second_key_orders_rows_that_the_first_leaves_equal)
{
    grid.SortObject().Clear();
    grid.SortObject().setKey(1, 5, SortOrder::Ascending, SortType::Icon);
    // Only A and D tie on the first key, with icon 23. Descending by name puts Gamma before beta,
    // so D comes ahead of A.
    grid.SortObject().setKey(2, 2, SortOrder::Descending, SortType::TextNoCase);
    grid.Sort();
    EXPECT_THAT(grid_test::columnTexts(grid, 1), ElementsAre("E", "C", "B", "D", "A"));
}

TEST_F(GridSorting, height_visibility_details_and_selection_move_with_their_row)
{
    // Each property goes on a different row, so a mix-up between rows shows. The sort takes A from
    // row 1 to 5, C from 3 to 4 and D from 4 to 1, while B stays at 2.
    grid.setRowHeight(1, 40);      // A
    grid.setRowVisible(3, false);  // C
    grid.setCellItemData(2, 1, 77); // B
    grid.setSelectedRow(4);        // D

    sortedBy(3, SortType::Number); // D B E C A

    EXPECT_EQ(grid.CellText(5, 1), QString("A"));
    EXPECT_EQ(grid.RowHeight(5), 40);
    // The view counts rows from 0, so grid row 5 is view row 4. Checking both shows that the view
    // was updated along with the stored rows.
    EXPECT_EQ(grid.view()->rowHeight(4), 40);
    EXPECT_FALSE(grid.RowVisible(4));
    EXPECT_TRUE(grid.view()->isRowHidden(3));
    EXPECT_TRUE(grid.RowVisible(1));
    EXPECT_FALSE(grid.view()->isRowHidden(0));
    EXPECT_EQ(grid.CellItemData(2, 1), 77);
    EXPECT_EQ(grid.SelectedRow(), 1);
}

TEST(GridCellValues, numbers_and_dates_are_read_from_display_text)
{
    const grid_test::AustralianCellFormats formats;
    using platform::grid::cellDate;
    using platform::grid::cellNumber;
    // Grouping commas, blanks, a currency sign and a percent sign are dropped, and parentheses
    // make the number negative. The percentage is not divided by 100: "12.34%" reads as 12.34.
    EXPECT_THAT(cellNumber(QStringLiteral("1,234.567")), Optional(1234.567));
    EXPECT_THAT(cellNumber(QStringLiteral("($1,000.00)")), Optional(-1000.0));
    EXPECT_THAT(cellNumber(QStringLiteral(" -4 ")), Optional(-4.0));
    EXPECT_THAT(cellNumber(QStringLiteral("12.34%")), Optional(12.34));
    EXPECT_THAT(cellNumber(QVariant(250000)), Optional(250000.0));
    // Text without a number gives no value instead of 0, so a caller can tell a blank cell from a
    // real zero.
    EXPECT_EQ(cellNumber(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(cellNumber(QStringLiteral("n/a")), std::nullopt);
    EXPECT_THAT(cellDate(QDate(2004, 2, 29)), Optional(QDate(2004, 2, 29)));
    EXPECT_THAT(cellDate(QStringLiteral("2004-02-29")), Optional(QDate(2004, 2, 29)));
    EXPECT_EQ(cellDate(QStringLiteral("soon")), std::nullopt);
}

} // namespace
