// The cash add and remove box and the cash transfer through the modal seam:
// the first failure of the box in a message box, the transfer's messages in
// order, the records filed, the balances moved and what is on disk after.
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"

#include "tests/support/builders/builders.h"

#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddRemoveCash.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransferCash.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QComboBox>

#include <gmock/gmock.h>

namespace cash_dialogs_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;

namespace {

class CashDialogs : public TransactionDialogs {
protected:
    // One try of the cash box: the amount typed, the date picked when given, then OK (or a key).
    void tryCashBox(const QString& amount, bool pickADate, const QString& key = QString())
    {
        // The keys are the names of the controls in the box. The notes are filled in on every try,
        // so they play no part in a refusal.
        QVariantMap actions{{QStringLiteral("txtInput"), amount}, {QStringLiteral("txtNotes"), QStringLiteral("pay")}};
        if (pickADate) {
            // Both lines are needed: the entry makes the script click the date label, and the
            // queued day answers the picker that this opens.
            actions.insert(QStringLiteral("lblDate"), true);
            script.clickDay(kTradeDay);
        }
        if (!key.isEmpty())
            actions.insert(QStringLiteral("key"), key);
        script.answerOptionsDialog(actions);
    }
    // The texts of the message boxes shown after the first `skip`.
    QStringList errorMessages(std::size_t skip) const
    {
        QStringList texts;
        const auto boxes = script.shown(ModalBox::MessageBox);
        // The script keeps the boxes of the whole test, so a caller passes the number seen before
        // its own step to get only the new ones.
        for (std::size_t k = skip; k < boxes.size(); ++k) {
            const auto& shown = boxes[k];
            EXPECT_EQ(shown.title, "Error");
            texts << shown.text;
        }
        return texts;
    }
};

} // namespace

TEST_F(CashDialogs, the_cash_box_reports_its_first_failure_in_its_own_words)
{
    struct Case {
        // What the box is asked to do: 2 adds cash and 3 removes it. This is not the type of the
        // record filed, which is 3 and 4 for the same two actions.
        std::int32_t kind;
        const char* amount;
        bool date;
        const char* message;
    };
    // The balance is 10,000.00.
    const std::vector<Case> cases = {
        {2, "abc", true, "Amount must be numerical"},
        {3, "abc", true, "Input must be numerical"},
        {2, "0", true, "Cash value must be positive."},
        {3, "0", true, "Cash value must be positive"},
        {3, "10000.01", true, "The requested value is greater than the current cash holdings of the current portfolio"},
        {2, "5", false, "Please select a date for this transaction."},
        {2, "1e300", true, "Amount must be numerical"}, // beyond the currency range
        // Within the range, but not once added to the balance: it used to wrap around to a negative balance.
        {2, "922337203685477", true, "The resulting cash balance would be larger than the program can store."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Taken before the try, so that only this case's message is compared.
        const std::size_t before = script.shown(ModalBox::MessageBox).size();
        // The answers are queued before the box opens and in the order they are used: the try, the
        // message box it provokes, then the cancel. The cancel is needed because a refusal leaves
        // the cash box open.
        tryCashBox(QString::fromLatin1(c.amount), c.date);
        script.answerMessageBox(CD_frmMsgbox::Ok);
        script.cancelOptionsDialog(); // then Escape
        PORTFOLIO_frmAddRemoveCash::InptBox(c.kind, services());
        // A list of exactly one text also proves that the box stops at its first failure.
        EXPECT_EQ(errorMessages(before), QStringList{c.message});
        EXPECT_TRUE(handed.empty());
    }
    // Checked after the loop: not one of the refused tries may have moved the balance.
    EXPECT_DOUBLE_EQ(cash(), 10000);
}

TEST_F(CashDialogs, adding_and_removing_move_the_balance_file_the_record_and_reach_disk)
{
    // Confirms with the Enter key; the removal below uses OK, so both ways are covered.
    tryCashBox(QStringLiteral("0.40"), true, QStringLiteral("Enter"));
    EXPECT_EQ(PORTFOLIO_frmAddRemoveCash::InptBox(2, services()), "0.40");
    EXPECT_DOUBLE_EQ(cash(), 10000.40);

    // The whole balance, typed with a thousands separator: an amount equal to the cash held is
    // allowed and leaves 0.
    tryCashBox(QStringLiteral("10,000.40"), true);
    PORTFOLIO_frmAddRemoveCash::InptBox(3, services());
    EXPECT_DOUBLE_EQ(cash(), 0);

    // The history and the labels are refreshed; the holdings grid is not redisplayed.
    EXPECT_THAT(calls, ElementsAre("add 3", "save", "labels", "history", "add 4", "save", "labels", "history"));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].Type, 3);
    EXPECT_DOUBLE_EQ(handed[0].Price, 0.40);
    // A cash record carries its amount in the price, with a quantity of 1.
    EXPECT_EQ(handed[0].Quantity, 1);
    EXPECT_EQ(handed[0].Date, toOleDate(kTradeDay));
    EXPECT_EQ(handed[0].Notes.trimmed(), "pay");
    EXPECT_EQ(handed[1].Type, 4);
    // The unused first element plus the two records.
    EXPECT_EQ(growth().CashTransactions.size(), 3u);
    // The files do not contain the unused first elements, so portfolio 1 of the model is record 0
    // on disk, and just the two transactions are found there.
    EXPECT_EQ(portfoliosOnDisk().at(0).CashBalance, 0);
    EXPECT_EQ(transactionsOnDisk().size(), 2u);
}

// The portfolio's cash transactions are numbered in 16 bits in the
// history's keys: a 32,768th is refused with one box and nothing recorded.
TEST_F(CashDialogs, a_cash_transaction_past_the_most_the_history_numbers_is_refused)
{
    // The extra one is the unused element 0, so the list is exactly full and the next transaction
    // is the first beyond the limit.
    growth().CashTransactions.resize(std::size_t(modPortfolio::kMostTransactions) + 1,
                                     builders::cashTransaction(1, 3, 1.0));
    tryCashBox(QStringLiteral("5"), true);
    script.answerMessageBox(CD_frmMsgbox::Ok);
    script.cancelOptionsDialog(); // then Escape
    PORTFOLIO_frmAddRemoveCash::InptBox(2, services());
    EXPECT_EQ(errorMessages(0), QStringList{QString::fromLatin1(modPortfolio::kTransactionsBeyondLimit)});
    EXPECT_TRUE(handed.empty());
    EXPECT_DOUBLE_EQ(cash(), 10000);
    EXPECT_EQ(growth().CashTransactions.size(), std::size_t(modPortfolio::kMostTransactions) + 1);
}

TEST_F(CashDialogs, escape_leaves_the_cash_box_without_recording)
{
    // Needs no answer for a message box: Escape leaves before the amount or the missing date is
    // checked.
    tryCashBox(QStringLiteral("5"), false, QStringLiteral("Escape"));
    PORTFOLIO_frmAddRemoveCash::InptBox(2, services());
    EXPECT_TRUE(handed.empty());
    EXPECT_DOUBLE_EQ(cash(), 10000);
}

TEST_F(CashDialogs, a_transfer_checks_every_step_and_files_type_6_before_type_5)
{
    // Becomes portfolio 2. Its inception date of 2 February 2004 is what the date check further
    // down relies on.
    addPortfolio(builders::portfolio(QStringLiteral("Income"), 500, QDate(2004, 2, 2)));
    PORTFOLIO_frmTransferCash* dialog = PORTFOLIO_frmTransferCash::Invoke(services());
    ASSERT_NE(dialog, nullptr);
    auto* from = dialog->findChild<QComboBox*>("cmb1");
    auto* to = dialog->findChild<QComboBox*>("cmb2");
    // Both lists start on the first portfolio, so an untouched dialog asks for a transfer from
    // Growth to itself, which is the first refusal tested.
    EXPECT_EQ(from->currentIndex(), 0);
    EXPECT_EQ(to->currentIndex(), 0);
    type(*dialog, "txtAmount", "100");
    pickDate(*dialog, kTradeDay);
    EXPECT_THAT(refusedOK(*dialog),
                ElementsAre("[CASH TRANSFER ERROR] Cash must be transfered between portfolio, not within the same "
                            "portfolio."));

    struct Case {
        const char* amount;
        std::vector<const char*> messages;
    };
    // The combo box counts from 0 and the portfolios from 1, so index 1 is Income, portfolio 2.
    to->setCurrentIndex(1);
    // The date picked earlier stays in the dialog, so in each case the amount is the only thing to
    // refuse. The last is one cent above the balance of 10,000.
    for (const Case& c : std::vector<Case>{{"abc", {"The amount you wish to transfer must be a number."}},
                                           {"-5", {"The amount you wish to transfer must be positive."}},
                                           {"10000.01",
                                            {"The 'from' portfolio has insufficient funds to transfer this "
                                             "quantity of cash."}}}) {
        type(*dialog, "txtAmount", c.amount);
        QStringList expected;
        for (const char* m : c.messages)
            expected << QStringLiteral("[CASH TRANSFER ERROR] ") + m;
        EXPECT_EQ(refusedOK(*dialog), expected) << c.amount;
    }
    // A date before the receiving portfolio began.
    pickDate(*dialog, QDate(2004, 1, 30));
    // Exactly the balance, hence a valid amount: the date is the only failure left.
    type(*dialog, "txtAmount", "10000");
    EXPECT_THAT(refusedOK(*dialog),
                ElementsAre("[CASH TRANSFER ERROR] The transfer date must be after the inception date of both "
                            "portfolios."));
    EXPECT_TRUE(handed.empty());

    pickDate(*dialog, kTradeDay);
    // Longer than the record's notes; the check below expects them cut to 500 characters in both
    // records.
    type(*dialog, "txtNotes", QString(600, QLatin1Char('n')));
    // Called directly, not through refusedOK, because this time the transfer must pass.
    dialog->lblOK_Click();
    // One save follows both records, so the files are not written with only half of the transfer.
    EXPECT_THAT(calls, ElementsAre("add 6", "add 5", "save", "labels", "history"));
    ASSERT_EQ(handed.size(), 2u);
    // The type 6 record belongs to the paying portfolio and names the receiver; the type 5 record
    // is its mirror image.
    EXPECT_EQ(handed[0].PortfolioNumber, 1);
    EXPECT_EQ(handed[0].OtherPortfolio.trimmed(), "Income");
    EXPECT_EQ(handed[1].PortfolioNumber, 2);
    EXPECT_EQ(handed[1].OtherPortfolio.trimmed(), "Growth");
    for (const auto& r : handed) {
        EXPECT_DOUBLE_EQ(r.Price, 10000);
        EXPECT_EQ(r.Date, toOleDate(kTradeDay));
        EXPECT_EQ(r.Notes.trimmed().size(), 500);
    }
    EXPECT_DOUBLE_EQ(cash(), 0);
    // 500 + 10,000. The paying side ends at exactly 0.
    EXPECT_DOUBLE_EQ(currencyToDouble(portfolios().PortfolioList[2].CashBalance), 10500);
    // Compares the stored currency values themselves, without a conversion to double. Record 1 on
    // disk is element 2 of the model.
    EXPECT_EQ(portfoliosOnDisk().at(1).CashBalance, portfolios().PortfolioList[2].CashBalance);
}
} // namespace cash_dialogs_test
