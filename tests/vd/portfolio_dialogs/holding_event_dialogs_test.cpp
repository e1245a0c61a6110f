// The dialogs that record events of a holding, through the modal seam:
// dividends in cash and reinvested, units added without payment, interim
// and final instalments and contributions, and balance updates. Each table
// goes from the boxes to the messages in order and the records handed over.
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"

#include "tests/support/builders/builders.h"

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddIssue.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmCashDividend.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalment.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalmentFinal.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmReinvestDividend.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmUpdateBalance.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QDir>
#include <QLabel>

#include <gmock/gmock.h>

namespace holding_event_dialogs_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// Two holdings stand ready for each test: BHP at Holdings[1] and BHPIW at Holdings[2], both 1000
// units at an average of 2.00. The list has an entry 0 before these are added, so the tests index
// from 1. A test invokes a dialog, fills its boxes and presses OK, then compares the records in
// handed, the service calls in calls, and the cash, holdings or files that result.
class HoldingEvents : public TransactionDialogs {
protected:
    void SetUp() override
    {
        // The base class goes first, because writeInfo and hold work on the state it provides.
        TransactionDialogs::SetUp();
        CompanyInfoRecord bhp = builders::info(QStringLiteral("BHP"), 0, 0);
        // Held as a fraction here, while the cash dividend dialog shows and records a percent: 0.7
        // becomes 70.
        bhp.FrankedPercent = 0.7f;
        writeInfo(bhp);
        // The order of the two hold calls fixes the indices used below, so a new holding belongs
        // after them.
        hold("BHP", 1000, 2.0);
        // An instalment warrant with 1.00 outstanding, converting 1 for 1 into BHP.
        CompanyInfoRecord instalment = builders::info(QStringLiteral("BHPIW"), 2, 2);
        // The instalment tests count from this 1.00: paying 0.25 leaves 0.75, and paying the full
        // 1.00 is sent to the final payment instead.
        instalment.ExercisePrice = 1.0f;
        instalment.ConversionRatio = 1.0f;
        // The final payment buys this symbol in exchange for the warrant; without an underlying it
        // is refused.
        instalment.Underlying.assign(QStringLiteral("BHP"));
        writeInfo(instalment);
        hold("BHPIW", 1000, 2.0);
    }
    // Appends the holding to the portfolio in memory and writes no company information, so a test
    // can hold a symbol that has none. Cash is not charged for it: the tests still count from
    // 10000.
    void hold(const char* symbol, std::int32_t units, double average)
    {
        growth().Holdings.push_back(builders::holding(QString::fromLatin1(symbol), units, average));
        growth().Holdings.back().PortfolioNumber = 1;
    }
    // Builds the expected messages by putting the dialog's tag and one space before each problem,
    // in the order given. No problems give an empty list.
    static QStringList tagged(const char* tag, const std::vector<const char*>& problems)
    {
        QStringList messages;
        for (const char* problem : problems)
            messages << QString::fromLatin1(tag) + QLatin1Char(' ') + QString::fromLatin1(problem);
        return messages;
    }
};

} // namespace

// The refused rows fix the order of the messages: date, amount, franking. The accepted rows check
// the record and, after the loop, the cash and the stored transactions.
TEST_F(HoldingEvents, a_cash_dividend_opens_with_the_franking_as_a_percent_and_records_it_as_typed)
{
    struct Case {
        const char* amount;
        const char* franking;
        bool date;
        std::vector<const char*> messages;
    };
    // The first row has good franking and the second a good date, so each shows that a valid box
    // adds no message. Franking of 0 is accepted while an amount of 0 is not.
    const std::vector<Case> cases = {
        {"", "70", false, {"Invalid date.", "Invalid amount of cash."}},
        {"0", "-1", true, {"Invalid amount of cash.", "Invalid franking percent."}},
        {"150", "0", true, {}}, // mended: an unfranked dividend is recordable
        {"150", "70", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.franking);
        // Only handed is emptied for each row. The list in calls keeps growing, which is why the
        // check after the loop looks at its first four entries, those of the first accepted row.
        handed.clear();
        // The blanks around the symbol are deliberate: the label must show it trimmed.
        PORTFOLIO_frmCashDividend* dialog = PORTFOLIO_frmCashDividend::Invoke(QStringLiteral(" BHP "), services());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(*dialog, "lblSymbol"), "BHP");
        EXPECT_EQ(text(*dialog, "txtFrankingPercent"), "70");
        // Without a pick the date stays unset, which is what brings up "Invalid date." in the
        // first row.
        if (c.date)
            pickDate(*dialog, kTradeDay);
        type(*dialog, "txtAmount", c.amount);
        type(*dialog, "txtFrankingPercent", c.franking);
        if (!c.messages.empty()) {
            EXPECT_EQ(refusedOK(*dialog), tagged("[CASH DIVIDEND ERROR]", c.messages));
            // A refused OK leaves the dialog open, so it is closed here before the next row
            // invokes another.
            dialog->lblExit_Click();
            continue;
        }
        dialog->lblOK_Click();
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].Type, 7);
        // Price carries the whole cash amount, not an amount per unit, and Quantity stays 0
        // because no units change hands.
        EXPECT_DOUBLE_EQ(handed[0].Price, 150);
        // The percent is recorded as typed, 70 and not 0.7, unlike the fraction in the company
        // information.
        EXPECT_FLOAT_EQ(handed[0].FrankingPercent, QString::fromLatin1(c.franking).toFloat());
        EXPECT_EQ(handed[0].Quantity, 0);
    }
    // Only the history and the cash labels are refreshed.
    EXPECT_EQ(calls.mid(0, 4), (QStringList{"add 7", "save", "history", "labels"}));
    // Both accepted rows pay 150 into the account: 10000 + 2 * 150 = 10300.
    EXPECT_DOUBLE_EQ(cash(), 10300);
    EXPECT_EQ(transactionsOnDisk().size(), 2u);
}

// A QLabel left on its default format guesses whether its text is rich text, and would show this
// symbol as a bold BHP with the tags gone. The label must therefore be set to plain text.
TEST_F(HoldingEvents, a_symbol_holding_tags_is_shown_as_typed)
{
    PORTFOLIO_frmCashDividend* dialog = PORTFOLIO_frmCashDividend::Invoke(QStringLiteral("<b>BHP</b>"), services());
    ASSERT_NE(dialog, nullptr);
    const auto* symbol = dialog->findChild<QLabel*>(QStringLiteral("lblSymbol"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->textFormat(), Qt::PlainText);
    EXPECT_EQ(symbol->text(), QStringLiteral("<b>BHP</b>"));
    dialog->lblExit_Click();
}

// One dialog is refused first and then corrected and accepted, which also shows that a refusal
// leaves it usable. Price comes before date here, while the cash dividend asks for the date first.
TEST_F(HoldingEvents, a_reinvested_dividend_checks_price_date_and_quantity_in_that_order)
{
    PORTFOLIO_frmReinvestDividend* dialog = PORTFOLIO_frmReinvestDividend::Invoke(QStringLiteral("BHP"), services());
    ASSERT_NE(dialog, nullptr);
    // Above zero as typed, but it rounds to 0 units and so counts as an invalid quantity.
    type(*dialog, "txtQuantity", "0.4");
    EXPECT_EQ(refusedOK(*dialog),
              tagged("[REINVEST DIVIDEND ERROR]", {"Invalid price.", "Invalid date.", "Invalid quantity."}));
    type(*dialog, "txtPrice", "2.00");
    // A half rounds to the even neighbour, so 2.5 becomes 2 units and not 3.
    type(*dialog, "txtQuantity", "2.5");
    pickDate(*dialog, kTradeDay);
    dialog->lblOK_Click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].Type, 8);
    EXPECT_EQ(handed[0].Quantity, 2);
    // The units held have changed, so the portfolio is displayed again after the history and
    // labels; a cash dividend refreshes just those two.
    EXPECT_THAT(calls, ElementsAre("add 8", "save", "history", "labels", "display Growth"));
    // BHP goes from 1000 to 1000 + 2 units.
    EXPECT_EQ(growth().Holdings[1].Quantity, 1002);
}

// Runs symbol, date and quantity through the dialog in the order of its messages. A quantity of 0
// passes for BHP, which is held, and fails for NEW, which is not.
TEST_F(HoldingEvents, an_issue_is_added_at_price_0_and_a_quantity_of_0_only_to_a_holding)
{
    struct Case {
        const char* symbol;
        const char* quantity;
        std::vector<const char*> messages;
        std::int32_t recorded;
    };
    // NEW has company information but no holding, so its symbol is accepted and the quantity alone
    // decides.
    writeInfo(builders::info(QStringLiteral("NEW"), 0, 0));
    // The row for NEW with 0 must stay ahead of the one that adds units of it, since it relies on
    // nothing being held. The last two accepted rows show halves going to the even number: 2.5
    // gives 2 and 3.5 gives 4.
    const std::vector<Case> cases = {
        {"", "", {"Invalid symbol - please ensure you have information relating to this stock.", "Invalid date.",
                  "Invalid quantity."}, 0},
        {"ZZZ", "5", {"Invalid symbol - please ensure you have information relating to this stock."}, 0},
        {"BHP", "-1", {"Invalid quantity."}, 0},
        // Mended: nothing held, so the engine's average would divide by zero.
        {"NEW", "0", {"Invalid quantity."}, 0},
        {"BHP", "0", {}, 0},
        {"BHP", "2.5", {}, 2},
        {"new", "3.5", {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.quantity);
        handed.clear();
        PORTFOLIO_frmAddIssue* dialog = PORTFOLIO_frmAddIssue::Invoke(services());
        ASSERT_NE(dialog, nullptr);
        type(*dialog, "txtSymbol", c.symbol);
        type(*dialog, "txtQuantity", c.quantity);
        // The row with the empty symbol also goes without a date, so that all three messages
        // appear together.
        if (*c.symbol)
            pickDate(*dialog, kTradeDay);
        if (!c.messages.empty()) {
            EXPECT_EQ(refusedOK(*dialog), tagged("[ADD EQUITY/DERIVATIVE ERROR]", c.messages));
            dialog->lblExit_Click();
            continue;
        }
        dialog->lblOK_Click();
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].Type, 10);
        // The symbol may be typed in small letters; the record has it in capitals, "new" becoming
        // NEW.
        EXPECT_EQ(handed[0].Symbol.trimmed(), QString::fromLatin1(c.symbol).toUpper());
        EXPECT_EQ(handed[0].Quantity, c.recorded);
        EXPECT_DOUBLE_EQ(handed[0].Price, 0);
    }
}

// Each quantity fits in 32 bits by itself, but the sum of 4,000,000,000 is above the limit of
// 2,147,483,647. The check has to come before anything is recorded, so the holding and its
// transactions stay as they were.
TEST_F(HoldingEvents, an_issue_that_takes_the_holding_beyond_32_bits_is_refused_and_nothing_recorded)
{
    growth().Holdings[1].Quantity = 2'000'000'000; // BHP
    PORTFOLIO_frmAddIssue* dialog = PORTFOLIO_frmAddIssue::Invoke(services());
    ASSERT_NE(dialog, nullptr);
    type(*dialog, "txtSymbol", "BHP");
    type(*dialog, "txtQuantity", "2000000000");
    pickDate(*dialog, kTradeDay);
    // This message comes from modPortfolio and is shown without the dialog's own tag, so tagged is
    // not used.
    EXPECT_EQ(refusedOK(*dialog), QStringList{QString::fromLatin1(modPortfolio::kQuantityBeyondRange)});
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(growth().Holdings[1].Quantity, 2'000'000'000);
    EXPECT_EQ(growth().Holdings[1].Transactions.size(), 1u);
    dialog->lblExit_Click();
}

// The same dialog serves instalments and contributions; the flag chooses the tag, the wording and
// whether picContribution shows. Each row is refused, so nothing may be handed over by the end.
TEST_F(HoldingEvents, an_instalment_is_compared_with_the_amount_outstanding_as_a_4_byte_float)
{
    struct Case {
        bool contribution;
        const char* amount;
        std::vector<const char*> messages;
    };
    // Near 1 the step between 4-byte floats is about 0.0000001, so 1.0000000001 turns into exactly
    // 1 and equals the 1.00 outstanding: that is a final payment. 1.01 stays distinct and is too
    // much.
    const std::vector<Case> cases = {
        {false, "abc", {"Invalid instalment value."}},
        {true, "0", {"Invalid contribution value."}},
        {false, "1.0000000001", {"Please select 'Instalment: Final' from the instalment menu to finalise payment."}},
        {true, "1", {"Please select 'Contribution: Final' from the contribute menu to finalise payment."}},
        {false, "1.01", {"Instalment cannot be greater than the current exercise price."}},
        {true, "1e39", {"Invalid contribution value."}}, // beyond a 4-byte float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        PORTFOLIO_frmInstalment* dialog =
            PORTFOLIO_frmInstalment::Invoke(QStringLiteral("BHPIW"), c.contribution, services());
        ASSERT_NE(dialog, nullptr);
        // isHidden tells whether the label itself was hidden, whereas isVisible would also depend
        // on its parent window being shown.
        EXPECT_EQ(dialog->findChild<QLabel*>("picContribution")->isHidden(), !c.contribution);
        pickDate(*dialog, kTradeDay);
        type(*dialog, "txtInstalment", c.amount);
        EXPECT_EQ(refusedOK(*dialog), tagged(c.contribution ? "[CONTRIBUTION ERROR]" : "[INSTALMENT ERROR]",
                                             c.messages));
        dialog->lblExit_Click();
    }
    EXPECT_TRUE(handed.empty());
}

// Goes from a refusal to a recorded instalment answered Yes, then to a contribution answered No.
// Only the Yes lowers the stored amount outstanding.
TEST_F(HoldingEvents, an_instalment_of_a_quarter_is_recorded_before_the_outstanding_amount_is_lowered)
{
    PORTFOLIO_frmInstalment* dialog = PORTFOLIO_frmInstalment::Invoke(QStringLiteral("BHPIW"), false, services());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(refusedOK(*dialog), tagged("[INSTALMENT ERROR]", {"Invalid date.", "Invalid instalment value."}));
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtInstalment", "0.25");
    // The answer has to be queued before OK is pressed, because the question comes up during the
    // click.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    dialog->lblOK_Click();
    const auto question = script.shown(platform::ui::ModalBox::MessageBox).back();
    EXPECT_EQ(question.title, "Update Stockinfo File");
    EXPECT_EQ(question.text, "Would you like to subtract this instalment from the current exercise price?");
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].Type, 12);
    // The payment covers the whole holding, and Price is the amount per unit.
    EXPECT_EQ(handed[0].Quantity, 1000);
    EXPECT_DOUBLE_EQ(handed[0].Price, 0.25);
    // 1000 units at 0.25 cost 250, and the same 0.25 raises the average price from 2.00 to 2.25.
    EXPECT_DOUBLE_EQ(cash(), 10000 - 250);
    EXPECT_DOUBLE_EQ(growth().Holdings[2].AveragePrice, 2.25);
    // The Yes took the instalment off the stored amount: 1.00 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(modStockData::READ_Info(QStringLiteral("BHPIW")).ExercisePrice, 0.75f);
    EXPECT_THAT(calls, ElementsAre("add 12", "save", "display Growth"));

    // No leaves the information as it was, the contribution still recorded.
    dialog = PORTFOLIO_frmInstalment::Invoke(QStringLiteral("BHPIW"), true, services());
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtInstalment", "0.25");
    script.answerMessageBox(CD_frmMsgbox::No);
    dialog->lblOK_Click();
    // handed still has the instalment from the first half, so the contribution is the last entry:
    // type 14, where the instalment was type 12.
    EXPECT_EQ(handed.back().Type, 14);
    EXPECT_FLOAT_EQ(modStockData::READ_Info(QStringLiteral("BHPIW")).ExercisePrice, 0.75f);
}

// One OK hands over two records: a type 13 that pays off the warrant and a type 1 that brings in
// the underlying. The new price joins what the warrant cost and what was just paid.
TEST_F(HoldingEvents, a_final_payment_converts_the_holding_into_the_underlying)
{
    CompanyInfoRecord instalment = modStockData::READ_Info(QStringLiteral("BHPIW"));
    // An amount other than the fixture's 1.00 keeps the payment and the price after conversion
    // easy to tell apart. It is written before Invoke, as the dialog shows it on opening.
    instalment.ExercisePrice = 1.5f;
    writeInfo(instalment);
    PORTFOLIO_frmInstalmentFinal* dialog =
        PORTFOLIO_frmInstalmentFinal::Invoke(QStringLiteral("BHPIW"), false, services());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(*dialog, "lblInstalment"), "$1.500");
    EXPECT_TRUE(dialog->findChild<QLabel*>("picContribution")->isHidden());
    EXPECT_EQ(refusedOK(*dialog), tagged("[INSTALMENT ERROR]", {"Invalid date."}));
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtNotes", "paid up");
    dialog->lblOK_Click();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].Type, 13);
    EXPECT_EQ(handed[0].Quantity, 1000);
    EXPECT_DOUBLE_EQ(handed[0].Price, 1.5);
    EXPECT_EQ(handed[1].Type, 1);
    EXPECT_EQ(handed[1].Symbol.trimmed(), "BHP");
    // At a conversion ratio of 1, 1000 warrants become 1000 BHP.
    EXPECT_EQ(handed[1].Quantity, 1000);
    // The average of 2.00 plus the final 1.50 gives 3.50 a unit.
    EXPECT_DOUBLE_EQ(handed[1].Price, 3.5);
    EXPECT_EQ(handed[1].Notes.trimmed(), "paid up");
    // Only the 1.50 a unit leaves the account. The 3.50 on the BHP record carries the cost over
    // and is not charged again.
    EXPECT_DOUBLE_EQ(cash(), 10000 - 1500);
    // Both records are added before the single save, so the conversion is stored as a whole.
    EXPECT_THAT(calls, ElementsAre("add 13", "add 1", "save", "display Growth"));
}

TEST_F(HoldingEvents, a_final_payment_without_an_underlying_is_refused)
{
    // Held without company information, so there is no underlying to convert into. Opened as a
    // contribution, the dialog uses that tag.
    hold("XYZ", 10, 1.0);
    PORTFOLIO_frmInstalmentFinal* dialog = PORTFOLIO_frmInstalmentFinal::Invoke(QStringLiteral("XYZ"), true, services());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->findChild<QLabel*>("picContribution")->isHidden());
    pickDate(*dialog, kTradeDay);
    EXPECT_EQ(refusedOK(*dialog),
              tagged("[CONTRIBUTION ERROR]",
                     {"Invalid underlying instrument - please ensure you have information relating to this stock."}));
    EXPECT_TRUE(handed.empty());
}

// The save service is wrapped to look at the information file at the moment of saving, which the
// list of calls alone could not show.
TEST_F(HoldingEvents, a_balance_update_writes_the_information_before_saving_type_16)
{
    hold("NOINF", 10, 1.0);
    TransactionServices recording = services();
    // No valid balance is negative, so if save is never called the last check fails.
    float storedWhenSaved = -1;
    // The capture copies the old save before the assignment replaces it. Calling recording.save
    // from inside would call this lambda again without end.
    recording.save = [&, save = recording.save] {
        storedWhenSaved = modStockData::READ_Info(QStringLiteral("NOINF")).ExercisePrice;
        save();
    };
    PORTFOLIO_frmUpdateBalance* dialog = PORTFOLIO_frmUpdateBalance::Invoke(QStringLiteral("NOINF"), recording);
    ASSERT_NE(dialog, nullptr);
    type(*dialog, "txtNewBalance", "0");
    EXPECT_EQ(refusedOK(*dialog), tagged("[UPDATE BALANCE ERROR]", {"Invalid date.", "Invalid outstanding balance."}));
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtNewBalance", "0.1");
    type(*dialog, "txtNotes", "revised");
    dialog->lblOK_Click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].Type, 16);
    // Price carries the new balance itself, not the change from the old one.
    EXPECT_DOUBLE_EQ(handed[0].Price, 0.1);
    EXPECT_EQ(handed[0].Notes.trimmed(), "revised");
    // A symbol without information gets a record holding only the symbol and the balance.
    const CompanyInfoRecord stored = modStockData::READ_Info(QStringLiteral("NOINF"));
    EXPECT_EQ(stored.Symbol.trimmed(), "NOINF");
    EXPECT_FLOAT_EQ(stored.ExercisePrice, 0.1f);
    EXPECT_EQ(stored.PrimaryType, 0);
    EXPECT_THAT(calls, ElementsAre("add 16", "save", "display Growth"));
    EXPECT_FLOAT_EQ(storedWhenSaved, 0.1f); // the information was written first
}
// An information file written elsewhere may hold a blank symbol field, or
// another symbol's: what the dialogs change goes back to the file they read,
// every other field as it was read, and no other file is touched.
TEST_F(HoldingEvents, the_amount_outstanding_goes_back_to_the_file_read_whatever_symbol_it_holds)
{
    // Kept to compare at the end of each pass: one row stores BHP as the symbol, and a dialog that
    // trusted that field would overwrite this file.
    const QByteArray otherFile = readFile("Data/Info/ASX/_BHP.vdi");
    // The null string leaves the field cleared, as distinct from the single blank. The last value
    // would lead out of the folder if it were used to make a file name.
    for (const QString& storedSymbol : {QString(), QStringLiteral(" "), QStringLiteral("BHP"), QStringLiteral("../BHP")}) {
        SCOPED_TRACE(storedSymbol.toStdString());
        // Built afresh for each row, so the 0.5 written at the end of one pass does not carry into
        // the next.
        CompanyInfoRecord instalment = builders::info(QStringLiteral("BHPIW"), 2, 2);
        instalment.Symbol.clear();
        if (!storedSymbol.isNull())
            instalment.Symbol.assign(storedSymbol);
        instalment.ExercisePrice = 1.0f;
        // Written straight to the path for BHPIW, so that the name of the file and the symbol
        // inside it can disagree.
        writeFile("Data/Info/ASX/_BHPIW.vdi", encodeCompanyInfoRecord(instalment));

        PORTFOLIO_frmInstalment* paid = PORTFOLIO_frmInstalment::Invoke(QStringLiteral("BHPIW"), false, services());
        ASSERT_NE(paid, nullptr);
        pickDate(*paid, kTradeDay);
        type(*paid, "txtInstalment", "0.25");
        script.answerMessageBox(CD_frmMsgbox::Yes);
        paid->lblOK_Click();
        // A copy of the record as written, odd symbol included, with the price alone changed.
        // Comparing the encoded bytes then covers the other fields too.
        CompanyInfoRecord expected = instalment;
        expected.ExercisePrice = 0.75f;
        EXPECT_EQ(readFile("Data/Info/ASX/_BHPIW.vdi"), encodeCompanyInfoRecord(expected));

        PORTFOLIO_frmUpdateBalance* updated = PORTFOLIO_frmUpdateBalance::Invoke(QStringLiteral("BHPIW"), services());
        ASSERT_NE(updated, nullptr);
        pickDate(*updated, kTradeDay);
        type(*updated, "txtNewBalance", "0.5");
        updated->lblOK_Click();
        // The balance update replaces the 0.75 left by the instalment; it does not subtract from
        // it.
        expected.ExercisePrice = 0.5f;
        EXPECT_EQ(readFile("Data/Info/ASX/_BHPIW.vdi"), encodeCompanyInfoRecord(expected));

        // The final payment's look-up reads the outstanding amount from the same file.
        PORTFOLIO_frmInstalmentFinal* final =
            PORTFOLIO_frmInstalmentFinal::Invoke(QStringLiteral("BHPIW"), false, services());
        ASSERT_NE(final, nullptr);
        final->lblPriceLookup_Click();
        EXPECT_EQ(text(*final, "lblInstalment"), "$0.500");
        final->lblExit_Click();

        EXPECT_EQ(readFile("Data/Info/ASX/_BHP.vdi"), otherFile);
        // A write under the symbol held in the record could leave a further file in this folder.
        // QDir lists by name, which gives this order.
        EXPECT_EQ(QDir(path("Data/Info/ASX")).entryList(QDir::Files), (QStringList{"_BHP.vdi", "_BHPIW.vdi"}));
    }
}
} // namespace holding_event_dialogs_test
