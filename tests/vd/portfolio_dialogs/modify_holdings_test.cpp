// The holdings correction dialog and its holding edit dialog through the
// modal seam: the two lists and their hidden index, the three answers to a
// delete, the cash box, the edit's checks and who has the input afterwards.
// Every confirmed change is on disk at once.
#include "tests/vd/portfolio_dialogs/management_fixture.h"

#include "tests/support/builders/builders.h"
#include "tests/support/program/file_step_hook.h"

#include "platform/grid/grid.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldings.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldingsInput.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

namespace modify_holdings_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// Gives portfolio 1 four holdings with one transaction each. They sit at list indexes 1 to 4,
// because entry 0 of the holdings, and of each holding's transactions, is a placeholder that the
// counts below leave out.
class HoldingsCorrection : public ManagementDialogs {
protected:
    void SetUp() override
    {
        // The base setup must run first, since it creates the portfolio that the holdings are
        // added to.
        ManagementDialogs::SetUp();
        // The quantity decides the list a holding is shown in: BHP with 0 units is a prior
        // holding, while CBA with -5 still counts as a current one.
        for (auto [symbol, units] : {std::pair<const char*, int>{"AMP", 50}, {"BHP", 0}, {"CBA", -5}, {"WES", 20}}) {
            HoldingEntry holding = builders::holding(QString::fromLatin1(symbol), units, 2.5);
            holding.PortfolioNumber = 1;
            // One transaction each lets a test tell a holding emptied with its transactions kept,
            // "0/1", from a holding removed altogether.
            holding.Transactions.push_back(builders::transaction(1, 1, QString::fromLatin1(symbol), 10, 2.5));
            growth().Holdings.push_back(holding);
        }
        // Written at once, so that disk and memory agree before a dialog opens.
        modPortfolio_Save();
    }
    static void modPortfolio_Save();
    PORTFOLIO_frmModifyHoldings& open()
    {
        PORTFOLIO_frmModifyHoldings* dialog = PORTFOLIO_frmModifyHoldings::Invoke(managementServices());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Grid rows count from 1. The fourth column is the hidden index into the holdings list,
    // written after the "#", as in "AMP 50 $2.500 #1".
    static QStringList rows(const platform::grid::Grid& grid)
    {
        QStringList result;
        for (int r = 1; r <= grid.Rows(); ++r)
            result << grid.CellText(r, 1) + QLatin1Char(' ') + grid.CellText(r, 2) + QLatin1Char(' ') +
                          grid.CellText(r, 3) + QStringLiteral(" #") + grid.CellText(r, 4);
        return result;
    }
    QStringList symbolsOnDisk() const
    {
        // Memory is replaced by what the files hold, so everything a test reads after this call
        // comes from disk too. Changes that were not saved are gone.
        reloadFromDisk();
        QStringList symbols;
        // Each entry reads symbol, quantity and number of transactions, as in "AMP 50/1". The loop
        // starts at 1 and the transaction count is reduced by 1 to leave out the placeholders.
        for (std::size_t i = 1; i < growth().Holdings.size(); ++i)
            symbols << growth().Holdings[i].Symbol.trimmed() + QLatin1Char(' ') +
                           QString::number(growth().Holdings[i].Quantity) + QLatin1Char('/') +
                           QString::number(growth().Holdings[i].Transactions.size() - 1);
        return symbols;
    }
    // Looked up anew at each call, so it still names the right portfolio after a reload has
    // rebuilt the list.
    PortfolioEntry& growth() const { return portfolios().PortfolioList[1]; }
};

void HoldingsCorrection::modPortfolio_Save() { modPortfolio::PORTFOLIO_Save(); }

} // namespace

TEST_F(HoldingsCorrection, lists_current_and_prior_holdings_in_list_order_with_their_index)
{
    PORTFOLIO_frmModifyHoldings& dialog = open();
    const platform::grid::Grid& current = dialog.currentEntries();
    EXPECT_EQ(current.ColumnKey(3), "Avg. Purchase Price");
    EXPECT_EQ(current.ColumnWidth(3), 120);
    EXPECT_FALSE(current.ColumnVisible(QStringLiteral("Index")));
    // The indexes jump from 1 to 3 because BHP, at 2, is in the other grid. A row number therefore
    // does not name a holding; the hidden index does.
    EXPECT_THAT(rows(current), ElementsAre("AMP 50 $2.500 #1", "CBA -5 $2.500 #3", "WES 20 $2.500 #4"));
    EXPECT_THAT(rows(dialog.priorEntries()), ElementsAre("BHP 0 $2.500 #2"));
    EXPECT_EQ(text(dialog, "txtCashHoldings"), "10,000.00");
}

TEST_F(HoldingsCorrection, delete_answered_yes_no_and_cancel)
{
    PORTFOLIO_frmModifyHoldings& dialog = open();
    dialog.currentEntries().setSelectedRow(1); // AMP
    // Yes keeps the transactions: the holding stays in the list with its quantity set to 0, so AMP
    // moves from the current to the prior grid and keeps index 1.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    dialog.lblDelete_Click();
    EXPECT_THAT(rows(dialog.priorEntries()), ElementsAre("AMP 0 $2.500 #1", "BHP 0 $2.500 #2"));
    EXPECT_THAT(symbolsOnDisk(), ElementsAre("AMP 0/1", "BHP 0/1", "CBA -5/1", "WES 20/1"));

    dialog.priorEntries().setSelectedRow(2); // BHP
    // The mouse press in the prior list turns the delete to that list; the first delete above
    // needed none, as the current list is the one acted on at opening.
    dialog.lstPriorEntries_MouseDown();
    // No removes the holding together with its transactions. The holdings behind it move up, CBA
    // from index 3 to 2 and WES from 4 to 3, so both grids must be filled again with the new
    // indexes.
    script.answerMessageBox(CD_frmMsgbox::No);
    dialog.lblDelete_Click();
    EXPECT_THAT(rows(dialog.currentEntries()), ElementsAre("CBA -5 $2.500 #2", "WES 20 $2.500 #3"));
    EXPECT_THAT(rows(dialog.priorEntries()), ElementsAre("AMP 0 $2.500 #1"));
    EXPECT_THAT(symbolsOnDisk(), ElementsAre("AMP 0/1", "CBA -5/1", "WES 20/1"));

    dialog.lstCurrentEntries_MouseDown();
    dialog.currentEntries().setSelectedRow(1);
    // Cancel leaves both the list and the files as they were, which is why only the two earlier
    // deletes show up as saves below.
    script.answerMessageBox(CD_frmMsgbox::Cancel);
    dialog.lblDelete_Click();
    EXPECT_THAT(rows(dialog.currentEntries()), ElementsAre("CBA -5 $2.500 #2", "WES 20 $2.500 #3"));
    EXPECT_EQ(calls, (QStringList{"save", "save"}));
    const auto asked = script.shown();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "Do you wish to keep the transactions associated with this symbol?");
    EXPECT_EQ(asked[0].title, "Delete Transactions?");
    EXPECT_EQ(asked[0].type, CD_frmMsgbox::YesNoCancel);
}

// A delete the portfolios' files refuse (a full disk) leaves the holding in
// memory as on disk, so the grid's indexes still name the holdings they
// show; the same delete pressed again once there is space acts on the
// chosen holding only. Before, the refused delete stayed in memory and the
// second press removed the holding after it.
TEST_F(HoldingsCorrection, a_refused_delete_changes_nothing_and_the_same_delete_again_acts_once)
{
    struct Case {
        int answer;
        QStringList onDisk;
    };
    // Each round changes the list and the files, so the next one starts again from this copy,
    // written back to disk.
    const PortfolioListType seeded = portfolios().PortfolioList;
    for (const Case& c : {Case{CD_frmMsgbox::Yes, {"AMP 50/1", "BHP 0/1", "CBA 0/1", "WES 20/1"}},
                          Case{CD_frmMsgbox::No, {"AMP 50/1", "BHP 0/1", "WES 20/1"}}}) {
        SCOPED_TRACE(c.answer);
        portfolios().PortfolioList = seeded;
        modPortfolio_Save();
        // Captured by reference in the save below, so the test can free the disk later while the
        // same dialog stays open.
        bool full = true;
        ManagementServices refusing = managementServices();
        // The original save is copied into the lambda, because the member it came from is being
        // overwritten here. The simulated full disk lives only as long as this one call, so the
        // test's other file access is not hit by it.
        refusing.save = [&full, save = refusing.save] {
            std::optional<testing_steps::DiskFull> disk;
            if (full)
                disk.emplace();
            save();
        };
        PORTFOLIO_frmModifyHoldings* dialog = PORTFOLIO_frmModifyHoldings::Invoke(refusing);
        ASSERT_NE(dialog, nullptr);
        // Row 2 of the current grid is holding 3, as BHP at index 2 is not listed here. A delete
        // that took the row for the index would hit BHP.
        dialog->currentEntries().setSelectedRow(2); // CBA
        // Two boxes are expected: the question about the transactions, then the report that the
        // save failed.
        script.answerMessageBox(c.answer).answerMessageBox(CD_frmMsgbox::Ok);
        dialog->lblDelete_Click();
        // Five entries are the placeholder and the four holdings, so neither answer may have
        // removed anything from memory.
        ASSERT_EQ(growth().Holdings.size(), 5u);
        EXPECT_EQ(growth().Holdings[3].Symbol.trimmed(), "CBA");
        EXPECT_EQ(growth().Holdings[3].Quantity, -5);
        EXPECT_THAT(rows(dialog->currentEntries()), ElementsAre("AMP 50 $2.500 #1", "CBA -5 $2.500 #3",
                                                                "WES 20 $2.500 #4"));

        // The second press uses the row still selected, and with the save going through only the
        // question needs an answer.
        full = false;
        script.answerMessageBox(c.answer);
        dialog->lblDelete_Click();
        EXPECT_EQ(symbolsOnDisk(), c.onDisk);
        dialog->Unload();
    }
}

TEST_F(HoldingsCorrection, deleting_the_only_holding_leaves_none)
{
    // Keeps the placeholder and AMP. This is done in memory only; the files still list four
    // holdings until the delete saves, so the empty list read back at the end proves that it did.
    growth().Holdings.resize(2);
    PORTFOLIO_frmModifyHoldings& dialog = open();
    dialog.currentEntries().setSelectedRow(1);
    script.answerMessageBox(CD_frmMsgbox::No);
    dialog.lblDelete_Click();
    // The placeholder at index 0 must outlive the last holding, since real holdings start at 1.
    EXPECT_EQ(growth().Holdings.size(), 1u);
    EXPECT_EQ(dialog.currentEntries().Rows(), 0);
    EXPECT_TRUE(symbolsOnDisk().isEmpty());
}

TEST_F(HoldingsCorrection, delete_removes_the_chosen_holding_beside_one_named_empty)
{
    // Leaves only the placeholder, so the three symbols below get the indexes 1 to 3.
    growth().Holdings.resize(1);
    int units = 0;
    // "EMPTY" is an ordinary symbol here and must not be taken for a vacant entry. Were it skipped
    // in the counting, the index of XYZ behind it would be wrong.
    for (const char* symbol : {"ABC", "EMPTY", "XYZ"}) {
        // The units count up with the symbols, 1, 2 and 3, so each holding can be told apart on
        // disk.
        HoldingEntry holding = builders::holding(QString::fromLatin1(symbol), ++units, 1);
        holding.PortfolioNumber = 1;
        holding.Transactions.push_back(builders::transaction(1, 1, QString::fromLatin1(symbol), units, 1));
        growth().Holdings.push_back(holding);
    }
    PORTFOLIO_frmModifyHoldings& dialog = open();
    dialog.currentEntries().setSelectedRow(3); // XYZ
    script.answerMessageBox(CD_frmMsgbox::No);
    dialog.lblDelete_Click();
    EXPECT_THAT(symbolsOnDisk(), ElementsAre("ABC 1/1", "EMPTY 2/1"));
}

TEST_F(HoldingsCorrection, without_a_selection_each_button_says_so)
{
    PORTFOLIO_frmModifyHoldings& dialog = open();
    // One answer for each of the three presses below; the answers are queued before the boxes
    // appear.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    dialog.lblEdit_Click();
    dialog.lblDelete_Click();
    dialog.lblModifyStockInfo_Click();
    QStringList seen;
    for (const auto& box : script.shown())
        seen << box.title + QStringLiteral(": ") + box.text;
    EXPECT_THAT(seen, ElementsAre("Selection Error: Please select an entry to modify.",
                                  "Error: Please select a symbol to delete",
                                  "Error: A stock must be selected before the stock information wizard can be accessed."));
    dialog.currentEntries().setSelectedRow(2);
    dialog.lblModifyStockInfo_Click();
    // The wizard is the only call recorded, so the three refused presses reached no service.
    EXPECT_EQ(calls, QStringList{"wizard CBA at 0"});
}

TEST_F(HoldingsCorrection, the_cash_box_empty_unchanged_refused_or_stored)
{
    // A balance holding fractions of a cent.
    growth().CashBalance = currencyFromDouble(1234.5678);
    struct Case {
        const char* typed; // nullptr: left as opened
        bool refused;
        double balance;
    };
    // The order matters, as the balance carries over from one case to the next: the first four
    // must leave 1234.5678 alone, and the last one stores -250.50. An empty box counts as no
    // change, not as zero.
    const std::vector<Case> cases = {
        {"", false, 1234.5678},
        {nullptr, false, 1234.5678}, // mended: not rounded to cents
        {"lots", true, 1234.5678},
        {"1e20", true, 1234.5678}, // beyond the currency range
        {"-250.50", false, -250.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "unchanged");
        calls.clear();
        PORTFOLIO_frmModifyHoldings& dialog = open();
        QPointer<QWidget> open = &dialog;
        if (c.typed)
            type(dialog, "txtCashHoldings", QString::fromLatin1(c.typed));
        if (c.refused) {
            EXPECT_EQ(refusedOK(dialog), QStringList{management_checks::kCashHoldingsMessage});
            EXPECT_FALSE(closed(open));
            // A refused entry keeps the dialog open, so it is unloaded directly, without going
            // through the check again.
            dialog.Unload();
        } else {
            // Escape accepts the cash box in this dialog, as the -250.50 case shows. In the
            // holding edit dialog it drops what was typed.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_TRUE(closed(open));
            // value() gives an empty string when nothing was recorded, so a missing call fails the
            // comparison instead of reading outside the list.
            EXPECT_EQ(calls.value(calls.size() - 1), "display Growth");
        }
        EXPECT_DOUBLE_EQ(cash(), c.balance);
    }
    reloadFromDisk();
    EXPECT_DOUBLE_EQ(cash(), -250.5);
}

namespace {

class HoldingEdit : public HoldingsCorrection {
protected:
    // Opens the edit dialog for a row of the current grid. The click returns nothing, so the
    // dialog is searched for among the top-level widgets; isLoaded leaves out one that was closed
    // but still exists.
    PORTFOLIO_frmModifyHoldingsInput& edit(PORTFOLIO_frmModifyHoldings& dialog, int row)
    {
        dialog.currentEntries().setSelectedRow(row);
        dialog.lblEdit_Click();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* input = qobject_cast<PORTFOLIO_frmModifyHoldingsInput*>(widget); input && input->isLoaded())
                return *input;
        ADD_FAILURE() << "no edit dialog";
        // The failure is already noted, but a reference must be returned, so only an exception can
        // end the test here.
        throw std::runtime_error("no edit dialog");
    }
};

} // namespace

TEST_F(HoldingEdit, refuses_what_is_not_a_positive_quantity_and_price)
{
    PORTFOLIO_frmModifyHoldings& dialog = open();
    PORTFOLIO_frmModifyHoldingsInput& input = edit(dialog, 1);
    EXPECT_EQ(text(input, "lblSymbol"), "AMP");
    EXPECT_EQ(text(input, "txtQuantity"), "50");
    EXPECT_EQ(text(input, "txtAvgPrice"), "$2.500");
    // The correction dialog is disabled while its edit dialog is open, so the list cannot change
    // under the edit.
    EXPECT_FALSE(dialog.isEnabled());
    struct Case {
        const char* quantity;
        const char* price;
        QStringList messages;
    };
    const QString quantity = QStringLiteral("[EDIT ERROR] Invalid quantity.");
    const QString price = QStringLiteral("[EDIT ERROR] Invalid average purchase price per unit.");
    // The quantity is rounded before the check, so 0.4 becomes 0 and is refused. A price in
    // parentheses is read as negative. With both boxes wrong both messages come, quantity first.
    const std::vector<Case> cases = {
        {"0", "$2.500", {quantity}},
        {"0.4", "2", {quantity}},
        {"5000000000", "2", {quantity}}, // beyond 32 bits
        {"10", "-1", {price}},
        {"10", "($1.00)", {price}},
        {"10", "0", {price}},
        {"x", "y", {quantity, price}},
    };
    // One dialog serves all cases, since a refusal leaves it open with its boxes.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " " + c.price);
        type(input, "txtQuantity", QString::fromLatin1(c.quantity));
        type(input, "txtAvgPrice", QString::fromLatin1(c.price));
        EXPECT_EQ(refusedOK(input), c.messages);
    }
    EXPECT_EQ(growth().Holdings[1].Quantity, 50);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(HoldingEdit, escape_hands_the_input_back_to_the_correction_dialog_alone)
{
    // Stands in for the main view that the correction dialog takes the input from.
    platform::ui::Form view(QStringLiteral("VIEW_frmPortfolio"), platform::ui::Form::Placement::Hosted);
    view.Load();
    PORTFOLIO_frmModifyHoldings& dialog = open();
    EXPECT_FALSE(view.isEnabled());
    PORTFOLIO_frmModifyHoldingsInput& input = edit(dialog, 1);
    QPointer<QWidget> open = &input;
    type(input, "txtQuantity", QStringLiteral("77"));
    QTest::keyClick(&input, Qt::Key_Escape);
    EXPECT_TRUE(closed(open));
    // The input goes back one level only: the correction dialog gets it, while the view stays
    // disabled until that dialog closes too.
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(view.isEnabled());
    EXPECT_EQ(growth().Holdings[1].Quantity, 50);
    dialog.lblOK_Click();
    EXPECT_TRUE(view.isEnabled());
}

TEST_F(HoldingEdit, a_stored_edit_is_listed_and_on_disk_and_a_prior_holding_can_return)
{
    PORTFOLIO_frmModifyHoldings& dialog = open();
    PORTFOLIO_frmModifyHoldingsInput& input = edit(dialog, 1);
    type(input, "txtQuantity", QStringLiteral("60"));
    type(input, "txtAvgPrice", QStringLiteral("$1,234.125"));
    // Return stores the edit. The typed price is read with its dollar sign and thousands
    // separator.
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_THAT(rows(dialog.currentEntries()).first(), "AMP 60 $1,234.125 #1");
    EXPECT_TRUE(dialog.isEnabled());

    // The list is switched first, so that the edit takes its row from the prior grid.
    dialog.lstPriorEntries_MouseDown();
    dialog.priorEntries().setSelectedRow(1);
    dialog.lblEdit_Click();
    PORTFOLIO_frmModifyHoldingsInput* prior = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<PORTFOLIO_frmModifyHoldingsInput*>(widget); found && found->isLoaded())
            prior = found;
    ASSERT_NE(prior, nullptr);
    // A prior holding opens with quantity 0, so OK on the untouched boxes is refused.
    EXPECT_EQ(refusedOK(*prior), QStringList{"[EDIT ERROR] Invalid quantity."});
    type(*prior, "txtQuantity", QStringLiteral("3"));
    prior->lblOK_Click();
    // With 3 units BHP is a current holding again. It keeps its place in the list, which the order
    // on disk confirms.
    EXPECT_EQ(dialog.priorEntries().Rows(), 0);
    EXPECT_THAT(symbolsOnDisk(), ElementsAre("AMP 60/1", "BHP 3/1", "CBA -5/1", "WES 20/1"));
    // The call above reloaded memory from the files, so this price is the stored one, with all
    // three decimals.
    EXPECT_DOUBLE_EQ(growth().Holdings[1].AveragePrice, 1234.125);
}
} // namespace modify_holdings_test
