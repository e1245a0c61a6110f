// The transaction history grid: rebuilt from the window's choices in one
// of three orders, one heading or transaction row at a time.
#include "vd/portfolio_display/portfolio_display.h"

#include "platform/grid/grid.h"
#include "platform/ui/twips.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/history_rows.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/ui_common/modFonts.h"

#include <QCheckBox>
#include <QComboBox>

namespace vd::modPortfolio {

namespace {

// Fills the transaction history grid of the registered surface. The window's mode and view indexes
// are turned into two show flags and a sort order; the grid is then emptied, given its columns
// again and filled by one of three view procedures. Each of those gets finished rows from
// history_rows and hands them to one shared append loop, which writes the visible text in column 1
// and a row key in the hidden column 2. The grid is looked up again through the surface at each
// step, so a surface has to stay registered for the whole rebuild.
constexpr char kModule[] = "modPortfolio";
constexpr int kDetailsColumn = 2;

using platform::grid::colorFromRef;

// Null when no surface is registered or the surface has no history grid; Update_TransHistoryAuto
// tests for this before anything is written.
platform::grid::Grid* historyGrid()
{
    PortfolioSurface* s = portfolioSurface();
    return s ? s->lstTransHistory : nullptr;
}

const QFont& fontOf(history_rows::Font font)
{
    switch (font) {
    case history_rows::Font::Bold9: return modFonts::Font_Arial9Bold();
    case history_rows::Font::Bold8Strike: return modFonts::Font_Arial8BoldStrike();
    case history_rows::Font::Plain8Strike: return modFonts::Font_Arial8Strike();
    // Plain8 leaves the switch for the last return, so a value without a case also gets Arial 8.
    case history_rows::Font::Plain8: break;
    }
    return modFonts::Font_Arial8();
}

// Appends the rows one after another, each at the grid's row count + 1,
// a transaction row's key on the row just appended.
void appendRows(const std::vector<history_rows::Row>& rows)
{
    // Not tested for null: a caller with rows to append must have a registered grid.
    platform::grid::Grid* grid = historyGrid();
    for (const history_rows::Row& row : rows) {
        if (row.heading) {
            TransactionHistory_AddHeading(grid->Rows() + 1, row.text, fontOf(row.font), history_rows::kIconOpenSection,
                                          history_rows::kHeadingIndent, row.backColour);
        } else {
            TransactionHistory_AddRow(grid->Rows() + 1, row.text, fontOf(row.font), history_rows::kRowIndent, row.type);
            // Rows() is read again here because the call above has just added the row: with 5 rows
            // before, the text goes to row 6 and so does the key.
            grid->setCellText(grid->Rows(), kDetailsColumn, row.key);
        }
    }
}

history_rows::Choice choice(bool showCurrent, bool showPrior)
{
    const PortfolioSurface* s = portfolioSurface();
    // A missing surface or check box counts as cash transactions not shown.
    const bool showCash = s && s->chkShowCashTransactions && s->chkShowCashTransactions->isChecked();
    return {showCash, showCurrent, showPrior};
}

// Fits the visible column to the grid: 4 pixels narrower than the grid when
// every row and one more fit its height, 26 narrower (room for the scroll
// bar) when they do not.
void fitMainColumn(platform::grid::Grid& grid)
{
    constexpr int T = platform::ui::kTwipsPerPixel;
    const double heightTwips = static_cast<double>(grid.height()) * T;
    // Row 1's height stands for every row, so the grid needs at least one. With rows of 17 pixels
    // and a grid 200 high, 10 rows need 11 x 17 = 187 and fit; 11 rows need 204 and do not. A grid
    // 300 wide then gets a column of 296 or 274.
    const auto needed = static_cast<float>(static_cast<double>(grid.Rows() + 1) * grid.RowHeight(1) * T);
    const bool fits = heightTwips >= needed;
    const double widthTwips = static_cast<double>(grid.width()) * T;
    grid.setColumnWidth(QStringLiteral("Main"),
                        static_cast<int>(platform::ui::roundHalfEven(widthTwips / T - (fits ? 4 : 26))));
}

} // namespace

void Update_TransactionHistory()
{
    guarded(kModule, "Update_TransactionHistory", [] {
        PortfolioSurface* s = portfolioSurface();
        if (!s)
            return;
        const int mode = s->cmbTransHistoryMode->currentIndex();
        if (mode < 0 || mode > 2)
            return; // no mode chosen: the grid keeps what it shows
        // Mode 0 gives current holdings only (true, false), mode 1 both (true, true) and mode 2
        // prior holdings only (false, true).
        Update_TransHistoryAuto(s->cmbTransView->currentIndex(), mode != 2, mode != 0);
    });
}

void Update_TransHistoryAuto(int view, bool showCurrent, bool showPrior)
{
    guarded(kModule, "Update_TransHistoryAuto", [view, showCurrent, showPrior] {
        platform::grid::Grid* grid = historyGrid();
        if (!grid)
            return;
        grid->setRedraw(false);
        grid->Clear(true);
        // Main must be added first and Details second, since rows are written to column 1 and keys
        // to kDetailsColumn, which is 2.
        grid->AddColumn(QStringLiteral("Main"));
        grid->AddColumn(QStringLiteral("Details"));
        grid->setColumnVisible(QStringLiteral("Details"), false);
        // Any other view, such as -1 for no choice, leaves the grid empty.
        if (view == 0)
            PORTFOLIO_TransactionView_ByDate(showCurrent, showPrior);
        else if (view == 1)
            PORTFOLIO_TransactionView_BySymbol(showCurrent, showPrior);
        else if (view == 2)
            PORTFOLIO_TransactionView_ByType(showCurrent, showPrior);
        // fitMainColumn asks for the height of row 1, which an empty grid does not have.
        if (grid->Rows() > 0)
            fitMainColumn(*grid);
        grid->setRedraw(true);
    });
}

void PORTFOLIO_TransactionView_BySymbol(bool showCurrent, bool showPrior)
{
    guarded(kModule, "PORTFOLIO_TransactionView_BySymbol", [showCurrent, showPrior] {
        const QString prior = PriorHoldings(0);
        // Index 0 means no current portfolio; the list's first entry is then used, so the list
        // must not be empty.
        const std::int32_t current = portfolios().CurrentPortfolio;
        const PortfolioEntry& portfolio = current == 0 ? portfolios().PortfolioList.front()
                                                  : portfolio_access::portfolioAt(current);
        appendRows(history_rows::bySymbol(portfolio, prior, choice(showCurrent, showPrior)));
    });
}

void PORTFOLIO_TransactionView_ByDate(bool showCurrent, bool showPrior)
{
    guarded(kModule, "PORTFOLIO_TransactionView_ByDate", [showCurrent, showPrior] {
        const QString prior = PriorHoldings(0);
        // Unlike the other two orders, this one adds no rows when no portfolio is current.
        if (portfolios().CurrentPortfolio == 0)
            return;
        appendRows(history_rows::byDate(portfolio_access::currentPortfolio(), prior, choice(showCurrent, showPrior),
                                        currentDateTime()));
    });
}

void PORTFOLIO_TransactionView_ByType(bool showCurrent, bool showPrior)
{
    guarded(kModule, "PORTFOLIO_TransactionView_ByType", [showCurrent, showPrior] {
        const QString prior = PriorHoldings(0);
        const std::int32_t current = portfolios().CurrentPortfolio;
        const PortfolioEntry& portfolio = current == 0 ? portfolios().PortfolioList.front()
                                                  : portfolio_access::portfolioAt(current);
        appendRows(history_rows::byType(portfolio, prior, choice(showCurrent, showPrior)));
    });
}

void TransactionHistory_AddHeading(std::int32_t row, const QString& text, const QFont& font, int icon, int indent,
                                   std::int32_t backColour)
{
    guarded(kModule, "TransactionHistory_AddHeading", [&] {
        historyGrid()->CellDetails(row, 1, text, platform::grid::kTextSingleLineWordEllipsis, icon,
                                   colorFromRef(backColour), QColor(), &font, indent);
    });
}

void TransactionHistory_AddRow(std::int32_t row, const QString& text, const QFont& font, int indent,
                               std::int16_t type)
{
    guarded(kModule, "TransactionHistory_AddRow", [&] {
        historyGrid()->CellDetails(row, 1, text, platform::grid::kTextSingleLineWordEllipsis,
                                   history_rows::rowIcon(type), QColor(), QColor(), &font, indent);
    });
}

void TransactionHistory_AddDetails(std::int32_t row, std::int16_t type, std::int32_t first, std::int32_t second)
{
    // Writes only the key cell of a row that must already be there; appendRows does the same with
    // the key it finds in the row.
    guarded(kModule, "TransactionHistory_AddDetails", [&] {
        historyGrid()->setCellText(row, kDetailsColumn, history_rows::rowKey(type, first, second));
    });
}

void TransactionHistory_RemoveLastRow()
{
    guarded(kModule, "TransactionHistory_RemoveLastRow", [] {
        platform::grid::Grid* grid = historyGrid();
        // Rows count from 1, so the count is also the last row's number; an empty grid is left
        // alone.
        if (grid->Rows() >= 1)
            grid->RemoveRow(grid->Rows());
    });
}

} // namespace vd::modPortfolio
