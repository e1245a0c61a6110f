// The holdings grid's header and its header-click sort.
#include "vd/portfolio_view/holdings_header.h"

#include <gmock/gmock.h>

namespace holdings_header_test {
using namespace vd::portfolio_view;

namespace {

// Checks what the holdings grid shows in a column's header and how a click on it sorts. The header
// data is looked up by column number alone, while the click state remembers the last column and
// answers 1 for ascending or 2 for descending. The sort code comes from a separate lookup that
// does not depend on the clicks.
TEST(HoldingsHeader, CaptionsAlignmentAndIcons)
{
    struct Case {
        int column;
        QString key;
        QString caption;
        HeaderAlign align;
        int icon;
    };
    // The key stays filled where the caption is empty: columns 9 and 10 show an icon instead.
    // Column 43 shows that key and caption can differ.
    const std::vector<Case> cases = {
        {1, "Symbol", "Symbol", HeaderAlign::Left, 0},
        {2, "Quantity", "Quantity", HeaderAlign::Right, 0},
        {9, "Alerts", "", HeaderAlign::Centre, 24},
        {10, "Notes", "", HeaderAlign::Centre, 25},
        {21, "Excercise Price", "Excercise Price", HeaderAlign::Right, 0},
        {42, "Return", "Return", HeaderAlign::Left, 0},
        {43, "PE", "P/E", HeaderAlign::Left, 0},
    };
    for (const Case& c : cases) {
        const HoldingsHeader header = holdingsHeader(c.column);
        EXPECT_EQ(header.key, c.key);
        EXPECT_EQ(header.caption, c.caption);
        EXPECT_EQ(header.align, c.align) << c.column;
        EXPECT_EQ(header.icon, c.icon);
    }
}

TEST(HoldingsHeader, HeaderClicksToggleAndPickTheSortCode)
{
    // One state runs through all the clicks, so their order matters. The last click on column 4
    // gave 1, and a plain toggle would give 2 for column 1.
    HoldingsSortState sort;
    EXPECT_EQ(sort.click(4), 1);  // a new column sorts ascending
    EXPECT_EQ(sort.click(4), 2);  // the same column again: descending
    EXPECT_EQ(sort.click(4), 1);
    EXPECT_EQ(sort.click(1), 1);  // another column starts ascending again
    EXPECT_EQ(sort.HoldingsSortColumn, 1);

    const std::vector<std::pair<int, int>> codes = {{1, 103}, {16, 103}, {29, 103}, {3, 200}, {37, 200},
                                                    {9, 300},  {10, 300}, {2, 100},  {42, 100}, {43, 100}};
    for (const auto& [column, code] : codes)
        EXPECT_EQ(holdingsSortCode(column), code) << column;
}

} // namespace
} // namespace holdings_header_test
