// The portfolio details sheet: the six rows and their two styles, the
// current value of a portfolio with and without holdings, and the notes
// page, whose notes are stored trimmed, cut and saved.
#include "tests/vd/portfolio_dialogs/management_fixture.h"

#include "tests/support/builders/builders.h"

#include "platform/grid/grid.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmPortfolioDetails.h"
#include "vd/ui_common/modFonts.h"

#include <QTest>

#include <gmock/gmock.h>

namespace portfolio_details_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

class PortfolioDetails : public ManagementDialogs {
protected:
    // The argument picks the page: the tests pass 0 for the details and -1 for the notes.
    PORTFOLIO_frmPortfolioDetails& open(std::int16_t notes)
    {
        PORTFOLIO_frmPortfolioDetails* sheet = PORTFOLIO_frmPortfolioDetails::Invoke(notes, managementServices());
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    static QStringList rows(const platform::grid::Grid& grid)
    {
        QStringList result;
        for (int r = 1; r <= grid.Rows(); ++r)
            result << grid.CellText(r, 1) + QLatin1Char('|') + grid.CellText(r, 2);
        return result;
    }
};

} // namespace

TEST_F(PortfolioDetails, a_portfolio_without_holdings_is_worth_its_cash)
{
    // A negative balance shows that amounts below zero are written in parentheses, and that
    // without holdings the current value equals the cash.
    growth().CashBalance = currencyFromDouble(-12.5);
    PORTFOLIO_frmPortfolioDetails& sheet = open(0);
    const platform::grid::Grid& grid = sheet.details();
    // The row's texts are written trimmed.
    EXPECT_THAT(rows(grid), ElementsAre("Growth|", "|", "Inception Date:|05/01/2004",
                                        "Initial Cash Balance:|$10,000.00", "Current Cash Balance:|($12.50)",
                                        "Current Value:|($12.50)"));
    EXPECT_EQ(grid.CellIcon(1, 1), 1);
    EXPECT_EQ(grid.CellBackColor(1, 2), QColor(238, 232, 170));
    EXPECT_EQ(grid.CellFont(1, 2), modFonts::Font_Arial9Bold());
    EXPECT_EQ(grid.CellFont(3, 1), modFonts::Font_Arial8Bold());
    EXPECT_EQ(grid.CellIndent(3, 1), 16);
    EXPECT_EQ(grid.CellFont(3, 2), modFonts::Font_Arial8());
    EXPECT_EQ(grid.CellTextFormat(3, 1), 0);
    // The second column is as wide as its widest text plus 10, and the first takes the rest of the
    // grid. With a widest text of 90, Col2 would be 100 wide.
    int widest = 0;
    for (int r = 1; r <= grid.Rows(); ++r)
        widest = std::max(widest, grid.EvaluateTextWidth(r, 2));
    EXPECT_EQ(grid.ColumnWidth(QStringLiteral("Col2")), widest + 10);
    EXPECT_EQ(grid.ColumnWidth(QStringLiteral("Col1")) + grid.ColumnWidth(QStringLiteral("Col2")), grid.width());
}

TEST_F(PortfolioDetails, the_current_value_counts_the_holdings_at_their_last_close)
{
    writePrices(QStringLiteral("BHP"), {builders::priceBar(QStringLiteral("BHP"), QDate(2004, 6, 11), 2.5f)});
    // Bought at 2 but last closed at 2.5: 10,000 + 100 x 2.5 gives 10,250, where the purchase
    // price would have given 10,200.
    HoldingEntry bhp = builders::holding(QStringLiteral("BHP"), 100, 2);
    bhp.Close = 2.5f;
    growth().Holdings.push_back(bhp);
    PORTFOLIO_frmPortfolioDetails& sheet = open(0);
    EXPECT_EQ(sheet.details().CellText(6, 2), "$10,250.00");
}

TEST_F(PortfolioDetails, notes_are_stored_trimmed_cut_and_saved_and_the_details_page_leaves_them)
{
    growth().Notes.assign(QStringLiteral("  kept  "));
    PORTFOLIO_frmPortfolioDetails& details = open(0);
    // Return closes the details page without storing the notes or saving, so the list of calls
    // stays empty.
    QTest::keyClick(&details, Qt::Key_Return);
    EXPECT_EQ(growth().Notes.trimmed(), "kept");
    EXPECT_TRUE(calls.isEmpty());

    PORTFOLIO_frmPortfolioDetails& notes = open(-1);
    EXPECT_EQ(text(notes, "txtNotes"), "kept");
    // The order of the two steps shows in the length. Trimming first and then cutting leaves 5000
    // letters; cutting first would spend three places on the blanks and leave 4997.
    type(notes, "txtNotes", QStringLiteral("   ") + QString(5100, QLatin1Char('n')));
    // Escape stores the notes as well; it does not discard them.
    QTest::keyClick(&notes, Qt::Key_Escape);
    EXPECT_EQ(growth().Notes.text(), QString(5000, QLatin1Char('n')));
    EXPECT_EQ(calls, QStringList{"save"});
    const auto onDisk = portfoliosOnDisk();
    ASSERT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk[0].Notes.text(), QString(5000, QLatin1Char('n')));

    PORTFOLIO_frmPortfolioDetails& again = open(-1);
    type(again, "txtNotes", QStringLiteral("  short  "));
    again.lblOK_Click();
    EXPECT_EQ(growth().Notes.trimmed(), "short");
    // The blank after the word shows that the shorter text replaced the long one whole, with no
    // letter of the old notes left behind it.
    EXPECT_EQ(growth().Notes.text().left(6), "short ");
}
} // namespace portfolio_details_test
