// The buy and sell dialogs through the modal seam: what the boxes give, the
// messages in order, the record handed to the engine field by field, the
// alerts written, the fee defaults carried to the next dialog, the symbol
// box's key filter, and the files on disk after a recorded trade.
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"

#include "tests/support/builders/builders.h"
#include "tests/support/program/file_step_hook.h"

#include "platform/grid/grid.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddIssue.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmSell.h"
#include "vd/security_info/alert_slots.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace trade_dialogs_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// Adds to the transaction fixture what a trade in BHP needs: an information file, without which
// the symbol is refused, and one price bar whose close of 2.50 fills the price box when a test
// types no price.
class TradeDialogs : public TransactionDialogs {
protected:
    void SetUp() override
    {
        TransactionDialogs::SetUp();
        writeInfo(builders::info(QStringLiteral("BHP"), 1, 1));
        writePrices(QStringLiteral("BHP"), {builders::priceBar(QStringLiteral("BHP"), QDate(2004, 6, 11), 2.5f)});
    }
    PORTFOLIO_frmBuy& openBuy(const QString& symbol = QStringLiteral("BHP"))
    {
        PORTFOLIO_frmBuy* dialog = PORTFOLIO_frmBuy::Invoke(1, symbol, services());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Puts the holding into memory only, at index 1 behind the placeholder when the portfolio is
    // still empty.
    void holdBhp(std::int32_t units)
    {
        growth().Holdings.push_back(builders::holding(QStringLiteral("BHP"), units, 2.0));
        growth().Holdings.back().PortfolioNumber = 1;
    }
};

// Finds a box by its object name. The result is dereferenced at once, so the name must exist in
// the dialog.
QLineEdit& box(QWidget& dialog, const char* name)
{
    return *dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(TradeDialogs, buy_from_the_menu_confirmed_at_once_lists_symbol_date_price_and_quantity)
{
    PORTFOLIO_frmBuy* dialog = PORTFOLIO_frmBuy::Invoke(1, QString(), services());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(*dialog, "txtSymbol"), "");
    EXPECT_EQ(dialog->findChild<platform::grid::Grid*>("lstInfo")->Rows(), 0);
    EXPECT_EQ(text(*dialog, "txtPrice"), "0");
    EXPECT_EQ(text(*dialog, "txtQuantity"), "0");
    EXPECT_EQ(text(*dialog, "txtStampDuty"), "0");
    EXPECT_EQ(text(*dialog, "txtBrokersFeeDollar"), "32.95");
    EXPECT_EQ(text(*dialog, "txtBrokersFeePercent"), "0.110");
    // The messages come in the order symbol, date, price, quantity. The default fees and the stamp
    // duty of 0 pass, so they add none.
    EXPECT_THAT(refusedOK(*dialog),
                ElementsAre("[BUY ERROR] Invalid symbol - please ensure you have information relating to this stock.",
                            "[BUY ERROR] Invalid date.", "[BUY ERROR] Invalid price.",
                            "[BUY ERROR] Invalid quantity."));
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(dialog->isLoaded()); // stays open with the fields as typed
}

TEST_F(TradeDialogs, buy_checks_each_box_and_hands_over_the_record)
{
    // One row of the table is one dialog. The messages are listed without the "[BUY ERROR] "
    // prefix, which the loop adds, and brokerage and units count only when there are none.
    struct Case {
        const char* name;
        const char* price;
        const char* quantity;
        const char* dollar;
        bool percentMode;
        const char* stampDuty;
        const char* stopLoss;
        const char* target;
        std::vector<const char*> messages; // none: recorded
        double brokerage;
        std::int32_t units;
    };
    // In the percent case the 32.95 is ignored and the fee is 0.110 % of 2.50 x 1000, which is
    // 2.75. Quantities round half to even, so 2.5 becomes 2, and the check for zero comes after
    // the rounding. An empty alert box means no alert, but one with only blanks is refused as not
    // numerical.
    const std::vector<Case> cases = {
        // 2.50 x 3986 + 35.00 is the whole cash balance; stamp duty is not counted.
        {"total equal to the cash", "2.50", "3986", "35", false, "10", "", "", {}, 35, 3986},
        {"a cent more", "2.50", "3986", "35.01", false, "0", "", "", {"Not enough funds for transaction to proceed."}, 0, 0},
        {"percent brokerage", "2.50", "1000", "32.95", true, "0", "", "", {}, 2.75, 1000},
        {"quantity rounds down to 0", "2.50", "0.4", "0", false, "0", "", "", {"Invalid quantity."}, 0, 0},
        {"quantity half to even", "2.50", "2.5", "0", false, "0", "", "", {}, 0, 2},
        {"quantity beyond 32 bits", "2.50", "99999999999", "0", false, "0", "", "", {"Invalid quantity."}, 0, 0},
        {"price beyond currency", "1e300", "1", "0", false, "0", "", "", {"Invalid price."}, 0, 0},
        {"negative fee and stamp duty", "2.50", "1", "-1", false, "-1", "", "",
         {"Invalid brokers fee.", "Invalid stamp duty."}, 0, 0},
        {"alert boxes", "2.50", "1", "0", false, "0", "abc", "   ",
         {"Stop loss must be numerical.", "Target price must be numerical."}, 0, 0},
        {"alerts not positive", "2.50", "1", "0", false, "0", "0", "-2",
         {"Stop loss must be greater than zero.", "Target price must be greater than zero."}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        // Recorded cases spend cash, so each one starts from a new portfolio with 10,000. Its
        // number must be set again, because the buy is opened for portfolio 1.
        growth() = builders::portfolio(QStringLiteral("Growth"), 10000);
        growth().Number = 1;
        // Set before the dialog opens, as the dialog takes its fee mode from the settings.
        modSettings::record().Portfolio.DefaultFeeIsDollar = !c.percentMode;
        PORTFOLIO_frmBuy& dialog = openBuy();
        pickDate(dialog, kTradeDay);
        type(dialog, "txtPrice", c.price);
        type(dialog, "txtQuantity", c.quantity);
        type(dialog, "txtBrokersFeeDollar", c.dollar);
        type(dialog, "txtStampDuty", c.stampDuty);
        type(dialog, "txtStopLoss", c.stopLoss);
        type(dialog, "txtTargetPrice", c.target);
        if (!c.messages.empty()) {
            QStringList expected;
            for (const char* m : c.messages)
                expected << QStringLiteral("[BUY ERROR] ") + m;
            EXPECT_EQ(refusedOK(dialog), expected);
            EXPECT_TRUE(handed.empty());
            // A refused dialog stays open, so it is closed by its exit before the next case opens
            // another.
            dialog.lblExit_Click();
            continue;
        }
        dialog.lblOK_Click();
        ASSERT_EQ(handed.size(), 1u);
        const TransactionRecord& r = handed[0];
        // Type 1 is a buy; the sell test below expects 2.
        EXPECT_EQ(r.Type, 1);
        EXPECT_EQ(r.PortfolioNumber, 1);
        EXPECT_EQ(r.Date, toOleDate(kTradeDay));
        EXPECT_EQ(r.Symbol.trimmed(), "BHP");
        EXPECT_DOUBLE_EQ(r.Price, 2.5);
        EXPECT_EQ(r.Quantity, c.units);
        // The percent fee is a computed product, so it is compared with a tolerance.
        EXPECT_NEAR(r.Brokerage, c.brokerage, 1e-9);
        EXPECT_DOUBLE_EQ(r.StampDuty, QString::fromLatin1(c.stampDuty).toDouble());
    }
    modSettings::record().Portfolio.DefaultFeeIsDollar = true;
}

TEST_F(TradeDialogs, a_recorded_buy_writes_the_alerts_into_free_slots_and_reaches_disk)
{
    CompanyInfoRecord info = builders::info(QStringLiteral("BHP"), 1, 1);
    // Fills every slot but the last, so the stop loss and the target price compete for a single
    // place.
    for (int slot = 0; slot < kAlertSlots - 1; ++slot)
        alert_slots::fill(info.Alerts[std::size_t(slot)], QStringLiteral("Volume ()"), 2, QStringLiteral("1000"));
    writeInfo(info);

    // The symbol is trimmed and put into capitals before it is looked up and shown.
    PORTFOLIO_frmBuy& dialog = openBuy(QStringLiteral(" bhp "));
    EXPECT_EQ(text(dialog, "txtSymbol"), "BHP");
    pickDate(dialog, kTradeDay);
    type(dialog, "txtQuantity", "100");
    type(dialog, "txtStopLoss", " 2.10 ");
    type(dialog, "txtTargetPrice", "3.00");
    type(dialog, "txtCertificateNumber", "C-1");
    type(dialog, "txtNotes", "first lot");
    QPointer<QWidget> open = &dialog;
    dialog.lblOK_Click();

    // Filed, the information written and its alerts checked, saved, then the view.
    EXPECT_THAT(calls, ElementsAre("add 1", "alerts BHP", "save", "display Growth"));
    EXPECT_TRUE(closed(open));
    const CompanyInfoRecord stored = modStockData::READ_Info(QStringLiteral("BHP"));
    // Index 9 was the one free slot. The stop loss takes it ahead of the target price, and the
    // nine alerts already there are not overwritten to make room.
    EXPECT_EQ(stored.Alerts[9].Operand1.trimmed(), "Price ()");
    EXPECT_EQ(stored.Alerts[9].Operator, 5); // "<="
    EXPECT_EQ(stored.Alerts[9].Operand2.trimmed(), "2.10");
    // No price was typed, so the last close counts: 100 x 2.50 = 250, plus the default fee of
    // 32.95.
    EXPECT_DOUBLE_EQ(cash(), 10000 - 250 - 32.95);

    const auto onDisk = transactionsOnDisk();
    ASSERT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk[0].Quantity, 100);
    EXPECT_EQ(onDisk[0].CertificateNumber.trimmed(), "C-1");
    EXPECT_EQ(onDisk[0].Notes.trimmed(), "first lot");
    // Compares the stored balances themselves, not rounded amounts, so memory and disk must agree
    // to the last digit.
    EXPECT_EQ(portfoliosOnDisk().at(0).CashBalance, growth().CashBalance);
}

// A purchase and its alerts are one action. When the portfolios' save is
// refused (a full disk) after the alerts were written, the information file
// is put back byte for byte and the purchase leaves memory: the dialog stays
// open, and OK pressed again once there is space buys once. Before, the
// purchase stayed in memory, so the second press or the exit's save stored
// it twice.
TEST_F(TradeDialogs, a_buy_whose_save_is_refused_stores_nothing_and_pressed_again_buys_once)
{
    const QString infoFile = *modStockData::infoFilePath(QStringLiteral("BHP"));
    // The raw bytes are kept rather than the decoded record, so that a file merely written again
    // with different padding would be noticed.
    const QByteArray infoBefore = readFile(QDir(root()).relativeFilePath(infoFile));
    const std::int64_t cashBefore = growth().CashBalance;
    bool full = true;
    TransactionServices refusing = services();
    // The full disk covers this call alone. The alerts are written before it and succeed, which is
    // the state the dialog then has to undo.
    refusing.save = [&full, save = refusing.save] {
        std::optional<testing_steps::DiskFull> disk;
        if (full)
            disk.emplace();
        save();
    };
    PORTFOLIO_frmBuy* dialog = PORTFOLIO_frmBuy::Invoke(1, QStringLiteral("BHP"), refusing);
    ASSERT_NE(dialog, nullptr);
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtQuantity", "100");
    type(*dialog, "txtStopLoss", "2.10");
    QPointer<QWidget> open = dialog;
    // A single answer, for the box that reports the failed save; the count below makes sure no
    // second box came.
    script.answerMessageBox(CD_frmMsgbox::Ok);
    dialog->lblOK_Click();

    ASSERT_FALSE(closed(open));
    ASSERT_EQ(script.shown(platform::ui::ModalBox::MessageBox).size(), 1u);
    EXPECT_THAT(script.shown(platform::ui::ModalBox::MessageBox).at(0).text.toStdString(),
                ::testing::HasSubstr("No space left on device"));
    EXPECT_EQ(readFile(QDir(root()).relativeFilePath(infoFile)), infoBefore);
    EXPECT_EQ(growth().CashBalance, cashBefore);
    // Only the placeholder is left in the list, so the new holding went along with its
    // transaction.
    EXPECT_EQ(growth().Holdings.size(), 1u) << "the purchase stayed in memory";
    EXPECT_TRUE(transactionsOnDisk().empty());

    full = false;
    // Nothing is typed again: the dialog must have kept its fields for this second press to
    // succeed.
    dialog->lblOK_Click();
    EXPECT_TRUE(closed(open));
    ASSERT_EQ(transactionsOnDisk().size(), 1u);
    EXPECT_EQ(portfoliosOnDisk().at(0).CashBalance, growth().CashBalance);
    // The price and the fee are taken off once, 10,000 - 250 - 32.95, though OK was pressed twice.
    EXPECT_DOUBLE_EQ(cash(), 10000 - 250 - 32.95);
    const CompanyInfoRecord stored = modStockData::READ_Info(QStringLiteral("BHP"));
    EXPECT_EQ(stored.Alerts[0].Operand2.trimmed(), "2.10");
    EXPECT_TRUE(stored.Alerts[1].Operand1.trimmed().isEmpty()) << "the stop loss was stored twice";
}

// An information file written elsewhere may hold a blank symbol field, or
// another symbol's: the stop loss goes into the file the buy read, every
// other field as it was read, and no other file is touched.
TEST_F(TradeDialogs, a_buy_writes_its_alerts_into_the_file_read_whatever_symbol_it_holds)
{
    // A second, genuine information file, which a write led by the stored symbol would hit.
    writeInfo(builders::info(QStringLiteral("RIO"), 1, 1));
    const QByteArray otherFile = readFile("Data/Info/ASX/_RIO.vdi");
    // The null string leaves the symbol field as clear() made it, while the others are assigned.
    // "../RIO" would lead out of the folder if the stored symbol were used to build the path.
    for (const QString& storedSymbol : {QString(), QStringLiteral(" "), QStringLiteral("RIO"), QStringLiteral("../RIO")}) {
        SCOPED_TRACE(storedSymbol.toStdString());
        CompanyInfoRecord info = builders::info(QStringLiteral("BHP"), 1, 1);
        info.Symbol.clear();
        if (!storedSymbol.isNull())
            info.Symbol.assign(storedSymbol);
        writeFile("Data/Info/ASX/_BHP.vdi", encodeCompanyInfoRecord(info));
        // The calls are emptied for each round, but the portfolio is not. Four buys at 282.95 come
        // to 1,131.80, well within the 10,000.
        calls.clear();

        PORTFOLIO_frmBuy& dialog = openBuy();
        pickDate(dialog, kTradeDay);
        type(dialog, "txtQuantity", "100");
        type(dialog, "txtStopLoss", "2.10");
        dialog.lblOK_Click();

        EXPECT_THAT(calls, ElementsAre("add 1", "alerts BHP", "save", "display Growth"));
        // The expected file is the record as written plus one alert in slot 0. Comparing the
        // encoded bytes catches a change to any other field, the odd symbol included.
        CompanyInfoRecord expected = info;
        alert_slots::fill(expected.Alerts[0], QStringLiteral("Price ()"), 5, QStringLiteral("2.10"));
        EXPECT_EQ(readFile("Data/Info/ASX/_BHP.vdi"), encodeCompanyInfoRecord(expected));
        EXPECT_EQ(readFile("Data/Info/ASX/_RIO.vdi"), otherFile);
        // The listing shows that no third file was created under the stored symbol.
        EXPECT_EQ(QDir(path("Data/Info/ASX")).entryList(QDir::Files), (QStringList{"_BHP.vdi", "_RIO.vdi"}));
    }
}

TEST_F(TradeDialogs, the_fee_mode_and_the_fees_of_a_recorded_buy_carry_to_the_next_dialog)
{
    PORTFOLIO_frmBuy& buy = openBuy();
    // The dialog opens in dollar mode, where the percent box is disabled; the boxes swap when the
    // mode does.
    EXPECT_FALSE(box(buy, "txtBrokersFeePercent").isEnabled());
    // The click writes the new mode into the settings at once, whereas the fees themselves are
    // checked there only after the buy is recorded.
    QTest::mouseClick(buy.findChild<QWidget*>("picBrokersFeePercent"), Qt::LeftButton);
    EXPECT_FALSE(modSettings::record().Portfolio.DefaultFeeIsDollar);
    EXPECT_TRUE(box(buy, "txtBrokersFeePercent").isEnabled());
    EXPECT_FALSE(box(buy, "txtBrokersFeeDollar").isEnabled());
    pickDate(buy, kTradeDay);
    type(buy, "txtQuantity", "10");
    type(buy, "txtBrokersFeeDollar", "19.95");
    type(buy, "txtBrokersFeePercent", "0.2");
    buy.lblOK_Click();
    // The unused dollar box still becomes the default.
    EXPECT_DOUBLE_EQ(modSettings::record().Portfolio.DefaultBkrFeeDollar, 19.95);
    EXPECT_DOUBLE_EQ(modSettings::record().Portfolio.DefaultBkrFeePercent, 0.2);

    // A different dialog shows the values because both read the same settings record. The
    // percentage comes back with three decimals, 0.2 as "0.200".
    PORTFOLIO_frmSell* sell = PORTFOLIO_frmSell::Invoke(QStringLiteral("BHP"), services());
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(text(*sell, "txtBrokersFeeDollar"), "19.95");
    EXPECT_EQ(text(*sell, "txtBrokersFeePercent"), "0.200");
    EXPECT_TRUE(box(*sell, "txtBrokersFeePercent").isEnabled());
    EXPECT_FALSE(box(*sell, "txtBrokersFeeDollar").isEnabled());
}

TEST_F(TradeDialogs, the_symbol_box_refuses_characters_that_cannot_name_a_file)
{
    PORTFOLIO_frmBuy& dialog = openBuy(QString());
    QLineEdit& symbol = box(dialog, "txtSymbol");
    symbol.setFocus();
    QTest::keyClicks(&symbol, "abc");
    EXPECT_EQ(symbol.text(), "ABC");

    // Each refused key opens a box, so three answers are queued before the keys are sent.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    QTest::keyClick(&symbol, Qt::Key_Semicolon);
    // Shift with 3 stands for the "#". Its box says "Character" where the other two say
    // "Characters", and the test holds each text exactly.
    QTest::keyClick(&symbol, Qt::Key_3, Qt::ShiftModifier);
    QTest::keyClick(&symbol, Qt::Key_Apostrophe);
    EXPECT_EQ(symbol.text(), "ABC");
    const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Invalid Characters # * : ; ? / < > \\ | , . ~ ` \"");
    EXPECT_EQ(boxes[1].text, "Invalid Character # * : ; ? / < > \\ | , . ~ ` \"");
    EXPECT_EQ(boxes[2].text, boxes[0].text);
    EXPECT_EQ(boxes[0].title, "Error");

    // A pasted path gets the hint rows, and OK refuses it as a symbol.
    symbol.setText(QStringLiteral("../BHP"));
    EXPECT_GT(dialog.findChild<platform::grid::Grid*>("lstInfo")->Rows(), 0);
    pickDate(dialog, kTradeDay);
    type(dialog, "txtPrice", "2.50");
    type(dialog, "txtQuantity", "1");
    EXPECT_THAT(refusedOK(dialog),
                ElementsAre("[BUY ERROR] Invalid symbol - please ensure you have information relating to this stock."));
}

TEST_F(TradeDialogs, escape_closes_without_recording_and_enter_does_nothing)
{
    PORTFOLIO_frmBuy& dialog = openBuy();
    QPointer<QWidget> open = &dialog;
    pickDate(dialog, kTradeDay);
    type(dialog, "txtQuantity", "1");
    // Date, quantity and the price from the last close are all valid, so a Return that acted as OK
    // would record the buy here.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(closed(open));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(closed(open));
    EXPECT_TRUE(handed.empty());
    // Not even a save or a display may be asked for when the dialog is left by Escape.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TradeDialogs, an_entry_without_a_portfolio_opens_nothing)
{
    // The buy is told its portfolio, and there is no number 2. The sell takes the current one,
    // which is set to 0 for none.
    EXPECT_EQ(PORTFOLIO_frmBuy::Invoke(2, QStringLiteral("BHP"), services()), nullptr);
    vd::portfolios().CurrentPortfolio = 0;
    EXPECT_EQ(PORTFOLIO_frmSell::Invoke(QStringLiteral("BHP"), services()), nullptr);
}

TEST_F(TradeDialogs, sell_offers_the_holding_and_refuses_more_units_than_held)
{
    holdBhp(1000);
    struct Case {
        const char* name;
        const char* quantity;
        const char* percent; // percent mode when set
        std::vector<const char*> messages;
        double brokerage;
    };
    // In the last case the fee is 0.11 % of 3.00 x 1000, which is 3.30; in the first it is the
    // default of 32.95. A quantity may be typed with its thousands separator, the way the box
    // shows it.
    const std::vector<Case> cases = {
        {"the whole holding", "1,000", nullptr, {}, 32.95},
        {"one unit more", "1001", nullptr, {"Invalid quantity - portfolio does not contain enough units."}, 0},
        {"no units", "0", nullptr, {"Invalid quantity."}, 0},
        {"a negative percent", "10", "-1", {"Invalid brokers fee."}, 0},
        {"percent brokerage", "1000", "0.11", {}, 3.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        // A recorded sale takes units away, so the holding gets its 1,000 back before each case.
        growth().Holdings[1].Quantity = 1000;
        // As with the buy, the mode has to be set before the dialog opens; a case with a
        // percentage switches it.
        modSettings::record().Portfolio.DefaultFeeIsDollar = c.percent == nullptr;
        PORTFOLIO_frmSell* dialog = PORTFOLIO_frmSell::Invoke(QStringLiteral("BHP"), services());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(*dialog, "txtQuantity"), "1,000");
        pickDate(*dialog, kTradeDay);
        type(*dialog, "txtPrice", "3.00");
        type(*dialog, "txtQuantity", c.quantity);
        if (c.percent)
            type(*dialog, "txtBrokersFeePercent", c.percent);
        if (!c.messages.empty()) {
            QStringList expected;
            for (const char* m : c.messages)
                expected << QStringLiteral("[SELL ERROR] ") + m;
            EXPECT_EQ(refusedOK(*dialog), expected);
            dialog->lblExit_Click();
            continue;
        }
        dialog->lblOK_Click();
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].Type, 2);
        EXPECT_EQ(handed[0].Symbol.trimmed(), "BHP");
        EXPECT_DOUBLE_EQ(handed[0].Price, 3.0);
        EXPECT_EQ(handed[0].Quantity, 1000);
        EXPECT_NEAR(handed[0].Brokerage, c.brokerage, 1e-9);
    }
    // The calls are not emptied between cases, so the first three belong to the sale of the whole
    // holding: filed, saved, then shown.
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"add 2", "save", "display Growth"}));
}

TEST_F(TradeDialogs, a_sale_whose_proceeds_leave_the_currency_range_is_refused_and_nothing_recorded)
{
    // 2,000,000,000 units at 1,000,000: the balance once became the smallest 64-bit value.
    holdBhp(2'000'000'000);
    PORTFOLIO_frmSell* dialog = PORTFOLIO_frmSell::Invoke(QStringLiteral("BHP"), services());
    ASSERT_NE(dialog, nullptr);
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtPrice", "1000000");
    type(*dialog, "txtQuantity", "2000000000");
    // The quantity is fully held, so the proceeds of 2,000,000,000,000,000 are the only reason
    // left to refuse.
    EXPECT_EQ(refusedOK(*dialog), QStringList{QString::fromLatin1(modPortfolio::kCashBeyondRange)});
    EXPECT_TRUE(handed.empty());
    EXPECT_DOUBLE_EQ(cash(), 10000);
    EXPECT_EQ(growth().Holdings[1].Quantity, 2'000'000'000);
    // One entry is the placeholder, so no sale was added to the holding before the refusal.
    EXPECT_EQ(growth().Holdings[1].Transactions.size(), 1u);
    dialog->lblExit_Click();
}

// A portfolio holds at most 32,767 holdings, current and prior together
// (its pie and its history's keys count them in 16 bits). At that count a
// buy or an issue of a new symbol is refused with one box and nothing is
// recorded; a buy of a symbol it holds, or held before, is recorded.
TEST_F(TradeDialogs, a_new_holding_past_the_most_a_portfolio_holds_is_refused_and_nothing_recorded)
{
    // With 0 units this is a prior holding, and it uses up one of the places: the line below adds
    // one fewer than the limit.
    holdBhp(0); // a prior holding
    builders::addHoldings(growth(), 1, modPortfolio::kMostHoldings - 1);
    // Both symbols get information files, so they pass the symbol check and only the limit can
    // refuse NEW.
    writeInfo(builders::info(QStringLiteral("NEW")));
    writeInfo(builders::info(QStringLiteral("H00007")));
    const std::size_t held = growth().Holdings.size();
    for (const char* symbol : {"NEW", "H00007", "BHP"}) {
        SCOPED_TRACE(symbol);
        handed.clear();
        PORTFOLIO_frmBuy& dialog = openBuy(QString::fromLatin1(symbol));
        pickDate(dialog, kTradeDay);
        type(dialog, "txtPrice", "1");
        type(dialog, "txtQuantity", "10");
        // H00007 and BHP already have an entry, so their buys go into it and the list keeps its
        // length, even for BHP, which held no units.
        if (QByteArray(symbol) == "NEW") {
            EXPECT_EQ(refusedOK(dialog), QStringList{QString::fromLatin1(modPortfolio::kHoldingsBeyondLimit)});
            EXPECT_TRUE(handed.empty());
            dialog.lblExit_Click();
        } else {
            dialog.lblOK_Click();
            EXPECT_EQ(handed.size(), 1u);
        }
        EXPECT_EQ(growth().Holdings.size(), held);
    }
    // An issue adds a holding by another way than a buy, so the limit is checked for it too.
    PORTFOLIO_frmAddIssue* issue = PORTFOLIO_frmAddIssue::Invoke(services());
    ASSERT_NE(issue, nullptr);
    type(*issue, "txtSymbol", "NEW");
    type(*issue, "txtQuantity", "10");
    pickDate(*issue, kTradeDay);
    EXPECT_EQ(refusedOK(*issue), QStringList{QString::fromLatin1(modPortfolio::kHoldingsBeyondLimit)});
    issue->lblExit_Click();
    EXPECT_EQ(growth().Holdings.size(), held);
    EXPECT_EQ(transactionsOnDisk().size(), 2u) << "the two buys of held symbols only";
}

TEST_F(TradeDialogs, the_symbol_search_hands_the_input_back_to_the_buy_dialog_but_not_to_add_issue)
{
    // Stands in for the main view, to see which dialogs take the input from it and when it comes
    // back.
    platform::ui::Form view(QStringLiteral("VIEW_frmPortfolio"), platform::ui::Form::Placement::Window);
    view.Show();
    // The real symbol search, reached through the hook as the shell installs it.
    windowHooks().lookupSymbol = [](QLineEdit& box) { CD_frmEquityLookup::Invoke_Lookup(box); };
    // Clicks the lookup label by its signal, then finds the loaded search among the top-level
    // widgets and quits it without a choice.
    const auto searchAndQuit = [](TransactionDialog& dialog) {
        QMetaObject::invokeMethod(dialog.findChild<QObject*>("lblSymbolLookup"), "clicked");
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* search = qobject_cast<CD_frmEquityLookup*>(widget); search && search->isLoaded())
                search->lblQuit_Click();
    };

    PORTFOLIO_frmBuy* buy = PORTFOLIO_frmBuy::Invoke(1, QString(), services());
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(view.isEnabled());
    searchAndQuit(*buy);
    // Quitting the search enables the buy dialog alone. The view stays disabled until the buy
    // closes, so only one of them takes input.
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_FALSE(view.isEnabled());
    buy->lblExit_Click();
    EXPECT_TRUE(view.isEnabled());

    PORTFOLIO_frmAddIssue* addIssue = PORTFOLIO_frmAddIssue::Invoke(services());
    ASSERT_NE(addIssue, nullptr);
    searchAndQuit(*addIssue);
    // After the same search from the issue dialog the view is already enabled, although that
    // dialog is still open.
    EXPECT_TRUE(view.isEnabled());
    addIssue->lblExit_Click();
    view.Unload();
}
} // namespace trade_dialogs_test
