/*
 * Lets the user correct the holdings and the cash balance of the portfolio on display. Invoke
 * fills two grids, each row carrying its holding's position in a hidden column, and the handlers
 * read that position back to find the holding. A mouse press in either grid sets m_active, which
 * decides the list the buttons act on. Edits pass through PORTFOLIO_frmModifyHoldingsInput, which
 * calls POPULATE_Entries once it is done; a deletion refills the lists itself. The cash box is
 * dealt with last, when lblOK_Click closes the window.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldings.h"

#include "platform/grid/grid.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldingsInput.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modFonts.h"

#include <QLineEdit>

namespace vd {

namespace {

constexpr char kModule[] = "PORTFOLIO_frmModifyHoldings";
constexpr int kWidth = 460;
constexpr int kHeight = 404;
constexpr int kBandTop = 360;
// Grid columns count from 1, so the hidden Index column follows the three visible ones as number
// 4. It must change if addEntriesGrid gains or loses a column before it.
constexpr int kIndexColumn = 4;
constexpr int kCellFormat = platform::grid::kTextRight | platform::grid::kTextSingleLine;
// The stock information wizard opens at its menu section.
constexpr int kWizardMenuSection = 0;

namespace checks = management_checks;

// Appends to whatever the grid already holds, so the caller clears it first.
void fillGrid(platform::grid::Grid& grid, const std::vector<checks::HoldingRow>& rows)
{
    for (const checks::HoldingRow& row : rows) {
        grid.AddRow();
        // The new row is the last one, so the row count after AddRow is also its number.
        const int r = grid.Rows();
        int column = 1;
        // The texts go into columns 1 to 3 and must keep the order in which addEntriesGrid adds
        // the columns.
        for (const QString& text : {row.symbol, row.quantity, row.averagePrice})
            grid.CellDetails(r, column++, text, kCellFormat, -1, QColor(), QColor(), &modFonts::Font_Arial8());
        // The row number cannot stand in for this index, because the holdings are split over two
        // lists: row 1 of the prior list may be holding 4, for example.
        grid.setCellText(r, kIndexColumn, QString::number(row.index));
    }
}

} // namespace

// The grids and the cash box are placed from the same rectangles that drawPage receives, so a
// control and its place in the background picture move together.
PORTFOLIO_frmModifyHoldings::PORTFOLIO_frmModifyHoldings(ManagementServices services)
    : SheetDialog(QString::fromLatin1(kModule), QStringLiteral("Modify Holdings"), std::move(services))
{
    const QRect current(12, 58, kWidth - 24, 112);
    const QRect prior(12, 200, kWidth - 24, 84);
    const QRect cash(150, 296, 140, 20);
    lstCurrentEntries = addEntriesGrid("lstCurrentEntries", current);
    lstPriorEntries = addEntriesGrid("lstPriorEntries", prior);
    // The buttons read m_active without a null test, so it needs a list before the first mouse
    // press.
    m_active = lstCurrentEntries;
    txtCashHoldings = dialog_controls::textBoxInField(QStringLiteral("txtCashHoldings"), cash, this);

    using platform::ui::ClickableLabel;
    const int row = 326;
    auto* edit = addButton("lblEdit", QRect(12, row, 80, 24), QStringLiteral("Edit"), QStringLiteral("edit entry"));
    auto* remove = addButton("lblDelete", QRect(100, row, 80, 24), QStringLiteral("Delete"),
                             QStringLiteral("delete entry"));
    auto* info = addButton("lblModifyStockInfo", QRect(188, row, 120, 24), QStringLiteral("Stock Information"),
                           QStringLiteral("open symbol information wizard"));
    auto* ok = addButton("lblOK", QRect(kWidth - 79, kBandTop + 8, 67, 27), QStringLiteral("OK"),
                         QStringLiteral("apply"));
    addHelpButton(kBandTop, kWidth - 79);
    connect(edit, &ClickableLabel::clicked, this, [this] { lblEdit_Click(); });
    connect(remove, &ClickableLabel::clicked, this, [this] { lblDelete_Click(); });
    connect(info, &ClickableLabel::clicked, this, [this] { lblModifyStockInfo_Click(); });
    connect(ok, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });

    const QSize size(kWidth, kHeight);
    setPicture(drawPage(size, kBandTop,
                        {{{QRect(12, 36, 200, 20), QStringLiteral("Current Entries")},
                          {QRect(12, 178, 200, 20), QStringLiteral("Prior Entries")},
                          {QRect(12, 296, 136, 20), QStringLiteral("Current Cash Holdings")}},
                         {current, prior, cash}}));
    setFixedSize(size);
}

// Builds either list. Both need the same columns, because fillGrid and the index lookup treat them
// alike.
platform::grid::Grid* PORTFOLIO_frmModifyHoldings::addEntriesGrid(const char* name, const QRect& area)
{
    auto* grid = new platform::grid::Grid(QString::fromLatin1(name), this);
    grid->setGeometry(area);
    grid->setBackColor(Qt::white);
    for (const char* column : {"Symbol", "Quantity", "Avg. Purchase Price"})
        grid->AddColumn(QString::fromLatin1(column), QString::fromLatin1(column));
    grid->AddColumn(QStringLiteral("Index"));
    grid->setColumnVisible(QStringLiteral("Index"), false);
    grid->setColumnWidth(3, 120);
    // The comparison runs when the event arrives, after the constructor has assigned both members.
    // While the first grid is being built, lstCurrentEntries is still null.
    connect(grid, &platform::grid::Grid::MouseDown, this, [this, grid](int, int, int, int) {
        if (grid == lstCurrentEntries)
            lstCurrentEntries_MouseDown();
        else
            lstPriorEntries_MouseDown();
    });
    // A double click edits the grid it happened in, passed on directly, and so does not depend on
    // m_active.
    connect(grid, &platform::grid::Grid::DblClick, this, [this, grid](int, int) {
        guarded(kModule, grid == lstCurrentEntries ? "lstCurrentEntries_DblClick" : "lstPriorEntries_DblClick",
                [&] { editRow(*grid); });
    });
    return grid;
}

// The dialog is set to delete itself when it unloads, so the returned pointer must not be used
// after the window has closed.
PORTFOLIO_frmModifyHoldings* PORTFOLIO_frmModifyHoldings::Invoke(ManagementServices services)
{
    return guarded(kModule, "Invoke", [&]() -> PORTFOLIO_frmModifyHoldings* {
        const PortfolioEntry* portfolio = currentPortfolio();
        if (!portfolio)
            return nullptr;
        auto* dialog = new PORTFOLIO_frmModifyHoldings(std::move(services));
        dialog->setDeleteOnUnload(true);
        // The text first shown is kept so that lblOK_Click can hand it to cashBoxOutcome together
        // with what the box holds by then.
        dialog->m_cashShown = checks::cashBoxText(portfolio->CashBalance);
        dialog->txtCashHoldings->setText(dialog->m_cashShown);
        dialog->POPULATE_Entries();
        dialog->centreOnScreen();
        dialog->Show();
        return dialog;
    });
}

// Both lists are cleared before the portfolio is looked up, so they end up empty, not stale, when
// no portfolio is on display. The refill also renews the hidden indices after a change to the
// holdings.
void PORTFOLIO_frmModifyHoldings::POPULATE_Entries()
{
    guarded(kModule, "POPULATE_Entries", [&] {
        lstCurrentEntries->Clear();
        lstPriorEntries->Clear();
        const PortfolioEntry* portfolio = currentPortfolio();
        if (!portfolio)
            return;
        const checks::HoldingLists lists = checks::holdingLists(*portfolio);
        fillGrid(*lstCurrentEntries, lists.current);
        fillGrid(*lstPriorEntries, lists.prior);
    });
}

void PORTFOLIO_frmModifyHoldings::lstCurrentEntries_MouseDown() { m_active = lstCurrentEntries; }

void PORTFOLIO_frmModifyHoldings::lstPriorEntries_MouseDown() { m_active = lstPriorEntries; }

int PORTFOLIO_frmModifyHoldings::selectedRow() const { return m_active->SelectedRow(); }

// A cell without a number gives 0, which lblDelete_Click refuses as a position.
std::int32_t PORTFOLIO_frmModifyHoldings::selectedIndex() const
{
    return m_active->CellText(selectedRow(), kIndexColumn).toInt();
}

// Returns silently when no row is selected; lblEdit_Click therefore tests the selection first and
// shows the message.
void PORTFOLIO_frmModifyHoldings::editRow(platform::grid::Grid& grid)
{
    const int row = grid.SelectedRow();
    PortfolioEntry* portfolio = currentPortfolio();
    if (row == 0 || !portfolio)
        return;
    const QString entry = grid.CellText(row, kIndexColumn);
    const auto index = static_cast<std::size_t>(entry.toInt());
    // Valid positions run from 1 to size - 1: with a size of 4, positions 1 to 3 pass, while 0 and
    // 4 are refused. A negative number becomes a huge unsigned one and fails the upper bound.
    if (index < 1 || index >= portfolio->Holdings.size())
        return;
    const HoldingEntry& holding = portfolio->Holdings[index];
    PORTFOLIO_frmModifyHoldingsInput::Invoke(*this, holding.Symbol.trimmed(), holding.Quantity, holding.AveragePrice,
                                             entry, m_services);
}

void PORTFOLIO_frmModifyHoldings::lblEdit_Click()
{
    guarded(kModule, "lblEdit_Click", [&] {
        if (selectedRow() == 0) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please select an entry to modify."), CD_frmMsgbox::OkOnly,
                                    QStringLiteral("Selection Error"));
            return;
        }
        editRow(*m_active);
    });
}

// Yes keeps the transactions and turns the holding into a prior one, No deletes the entry, and
// Cancel changes nothing.
void PORTFOLIO_frmModifyHoldings::lblDelete_Click()
{
    guarded(kModule, "lblDelete_Click", [&] {
        if (selectedRow() == 0) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please select a symbol to delete"), CD_frmMsgbox::OkOnly,
                                    QStringLiteral("Error"));
            return;
        }
        // The position is read before the question is put, so the answer applies to the row it was
        // asked about.
        const auto index = static_cast<std::size_t>(selectedIndex());
        PortfolioEntry* portfolio = currentPortfolio();
        const int answer = CD_frmMsgbox::VD_Msgbox(
            QStringLiteral("Do you wish to keep the transactions associated with this symbol?"),
            CD_frmMsgbox::YesNoCancel, QStringLiteral("Delete Transactions?"));
        // An index out of range makes the answer void; nothing is changed or saved, but the lists
        // are still refilled.
        if (portfolio && index >= 1 && index < portfolio->Holdings.size()) {
            if (answer == CD_frmMsgbox::Yes) {
                modPortfolio::makeHoldingPrior(static_cast<std::int32_t>(index));
                m_services.save();
            } else if (answer == CD_frmMsgbox::No) {
                // By its position: a symbol written as a mark could name a real holding too.
                modPortfolio::PORTFOLIO_Entry_Delete(static_cast<std::int32_t>(index));
                m_services.save();
            }
        }
        // Runs after each answer, Cancel included, so that the rows and their hidden indices agree
        // with the holdings again.
        POPULATE_Entries();
    });
}

// The symbol is taken from column 1 of the active list, as it is displayed there.
void PORTFOLIO_frmModifyHoldings::lblModifyStockInfo_Click()
{
    guarded(kModule, "lblModifyStockInfo_Click", [&] {
        if (selectedRow() == 0) {
            CD_frmMsgbox::VD_Msgbox(
                QStringLiteral("A stock must be selected before the stock information wizard can be accessed."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return;
        }
        callHook(windowHooks().openStockInformation,
                 StockInformationRequest{m_active->CellText(selectedRow(), 1), kWizardMenuSection});
    });
}

// Escape leads here as well, through cancelAction, so a refused cash text keeps the window open
// whichever key or button was used.
void PORTFOLIO_frmModifyHoldings::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        PortfolioEntry* portfolio = currentPortfolio();
        const checks::CashBoxOutcome cash = checks::cashBoxOutcome(txtCashHoldings->text(), m_cashShown);
        if (cash.kind == checks::CashBoxOutcome::Kind::Refuse) {
            showMessages({QString::fromLatin1(checks::kCashHoldingsMessage)});
            return;
        }
        // Any outcome other than Store writes no balance and saves nothing; the window then simply
        // closes.
        if (cash.kind == checks::CashBoxOutcome::Kind::Store && portfolio) {
            modPortfolio::setCashBalance(portfolios().CurrentPortfolio, cash.balance);
            m_services.save();
        }
        // Without a portfolio the name stays null, and display is still called with it.
        const QString name = portfolio ? portfolio->Name.trimmed() : QString();
        Unload();
        m_services.display(name);
    });
}

} // namespace vd
