// The transaction details sheet: its lines for every kind as one table
// against stored records, the fee counted as shown, the look of its lines,
// its two pages and what OK stores (and saves).
#include "tests/vd/portfolio_dialogs/management_fixture.h"

#include "tests/support/builders/builders.h"

#include "platform/grid/grid.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransactionInfo.h"
#include "vd/portfolio_dialogs/transaction_lines.h"
#include "vd/ui_common/modFonts.h"

#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace transaction_info_test {
using namespace vd;
using transaction_lines::CertificateBox;

namespace {

// Every record gets a certificate, another portfolio and a franking percent, whatever its type.
// The expected lines therefore show that the type decides what is listed, not whether a field
// happens to be filled.
TransactionRecord stored(std::int16_t type, std::int32_t quantity, double price, double brokerage = 0)
{
    TransactionRecord record = builders::transaction(1, type, QStringLiteral("BHP"), quantity, price);
    record.Brokerage = brokerage;
    // The blanks around the number are deliberate: the expected line "Certificate: C-17" holds
    // only if the text is trimmed for display.
    record.CertificateNumber.assign(QStringLiteral(" C-17 "));
    record.OtherPortfolio.assign(QStringLiteral("Income"));
    record.FrankingPercent = 100;
    return record;
}

// Drops the styles so that a whole sheet can be compared with one list of strings, blank lines
// included.
QStringList texts(const std::vector<transaction_lines::Line>& lines)
{
    QStringList result;
    for (const auto& line : lines)
        result << line.text;
    return result;
}

// This must match the date that builders::transaction gives its records, written in the long form
// of the pinned locale.
const QString kDate = QStringLiteral("Date: Friday, 5 March 2004");

// The lines in the Australian regional settings.
class TransactionLines : public ::testing::Test {
protected:
    // The day and month names, the dollar sign and the brackets round negative totals in the
    // expected texts depend on this locale.
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

} // namespace

TEST_F(TransactionLines, every_kind_gives_its_heading_icon_lines_and_certificate_box)
{
    struct Case {
        TransactionRecord record;
        int icon;
        CertificateBox certificate;
        QStringList lines;
    };
    const QString symbol = QStringLiteral("Symbol: BHP");
    // A total is quantity times price, plus the fee for a buy or an exercise and less the fee for
    // a sale. The sale gives 10 x 1 - 20 = -10, shown as ($10.00); the exercise gives 5 x 3 + 1 =
    // 16. A negative quantity carries through as well: -3 x 1 shows ($3.00). Type 11 stands for a
    // kind without lines, with icon -1 and an empty list.
    const std::vector<Case> cases = {
        {stored(1, 100, 2.5, 10.126), 10, CertificateBox::Editable,
         {"Buy Transaction: ", kDate, symbol, "Quantity: 100", "Unit Price: $2.500", "Transaction Fee: $10.13",
          "Certificate: C-17", "", "Total: $260.13"}},
        {stored(2, 10, 1, 20), 11, CertificateBox::Editable,
         {"Sell Transaction: ", kDate, symbol, "Quantity: 10", "Unit Price: $1.000", "Transaction Fee: $20.00",
          "Certificate: C-17", "", "Total: ($10.00)"}},
        {stored(7, 0, 150), 14, CertificateBox::NotApplicable,
         {"Cash dividend added ", kDate, symbol, "Amount: $150.00", "Franking Percent: 100.00%"}},
        {stored(8, 40, 2), 15, CertificateBox::NotApplicable,
         {"Dividend reinvestment:", kDate, symbol, "Quantity: 40", "Unit Price: $2.000"}},
        {stored(9, 5, 3, 1), 44, CertificateBox::Editable,
         {"Derivative Exercised:", kDate, symbol, "Quantity: 5", "Exercise Price: $3.000", "Transaction Fee: $1.00",
          "Certificate: C-17", "", "Total: $16.00"}},
        {stored(10, 7, 0), 47, CertificateBox::Editable,
         {"Equity/Derivative Added:", kDate, symbol, "Quantity: 7", "Certificate: C-17"}},
        {stored(12, 10, 0.5), 45, CertificateBox::ReadOnly,
         {"Instalment:", kDate, symbol, "Quantity: 10", "Instalment: $0.500", "", "Total: $5.00"}},
        {stored(13, 10, 0.5), 45, CertificateBox::ReadOnly,
         {"Final Instalment:", kDate, symbol, "Quantity: 10", "Instalment: $0.500", "", "Total: $5.00"}},
        {stored(14, -3, 1), 46, CertificateBox::ReadOnly,
         {"Contribution:", kDate, symbol, "Quantity: -3", "Contribution: $1.000", "", "Total: ($3.00)"}},
        {stored(15, 10, 1), 46, CertificateBox::ReadOnly,
         {"Final Contribution:", kDate, symbol, "Quantity: 10", "Contribution: $1.000", "", "Total: $10.00"}},
        {stored(16, 0, 1.25), 48, CertificateBox::ReadOnly,
         {"Outstanding Balance Update:", kDate, symbol, "New Balance: $1.250"}},
        {stored(3, 0, 500), 8, CertificateBox::NotApplicable, {"Cash added to Portfolio: ", kDate, "Amount: $500.00"}},
        {stored(4, 0, 500), 9, CertificateBox::NotApplicable, {"Cash removed from Portfolio:", kDate, "Amount: $500.00"}},
        {stored(5, 0, 500), 12, CertificateBox::NotApplicable,
         {"Transfer of Cash into Portfolio: ", kDate, "Amount: $500.00", "From Portfolio: Income"}},
        {stored(6, 0, 500), 13, CertificateBox::NotApplicable,
         {"Transfer of Cash out of Portfolio: ", kDate, "Amount: $500.00", "To Portfolio: Income"}},
        {stored(11, 1, 1), -1, CertificateBox::NotApplicable, {}},
    };
    for (const Case& c : cases) {
        // Names the transaction type in a failure message, since all kinds share the assertions
        // below.
        SCOPED_TRACE(c.record.Type);
        const auto lines = transaction_lines::linesOf(c.record);
        EXPECT_EQ(texts(lines), c.lines);
        EXPECT_EQ(transaction_lines::headingIcon(c.record.Type), c.icon);
        EXPECT_EQ(transaction_lines::certificateBox(c.record.Type), c.certificate);
        // The style follows from position and text: the first line is the heading, an empty text
        // is a blank, the rest are details. For a kind without lines the loop does not run.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto expected = i == 0 ? transaction_lines::LineStyle::Heading
                                  : lines[i].text.isEmpty() ? transaction_lines::LineStyle::Blank
                                                            : transaction_lines::LineStyle::Detail;
            EXPECT_EQ(lines[i].style, expected) << i;
        }
    }
}

TEST_F(TransactionLines, an_exercise_flag_adds_its_line_between_blank_lines_before_the_total)
{
    // Both kinds have a trade value of 250 and a fee of 1, so the buy totals 251 and the sale 249.
    for (std::int16_t type : {TransactionType::Buy, TransactionType::Sell}) {
        TransactionRecord record = stored(type, 100, 2.5, 1);
        // The flag is stored as -1 for true, not 1.
        record.FromExercise = -1;
        const QStringList lines = texts(transaction_lines::linesOf(record));
        const QString total = type == TransactionType::Buy ? QStringLiteral("Total: $251.00")
                                                           : QStringLiteral("Total: $249.00");
        // Skips the six lines before the certificate: heading, date, symbol, quantity, unit price
        // and fee. Without the flag a single blank line stands between certificate and total.
        EXPECT_EQ(lines.mid(6), (QStringList{"Certificate: C-17", "", "Resulted from Exercise", "", total}));
    }
}

namespace {

class TransactionSheet : public ManagementDialogs {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the records below are added to the portfolio
        // that growth() returns.
        ManagementDialogs::SetUp();
        HoldingEntry bhp = builders::holding(QStringLiteral("BHP"), 100, 2.5);
        bhp.Transactions.push_back(stored(1, 100, 2.5, 10.126));
        bhp.Transactions.push_back(stored(7, 0, 150));
        bhp.Transactions.push_back(stored(11, 1, 1));
        bhp.Transactions.push_back(stored(12, 10, 0.5));
        growth().Holdings.push_back(bhp);
        growth().CashTransactions.push_back(builders::cashTransaction(1, 3, 500));
    }
    // With a secondary of 0, primary is the index of a cash transaction. Otherwise primary is the
    // holding and secondary the transaction within it.
    PORTFOLIO_frmTransactionInfo& open(std::int16_t primary, std::int16_t secondary)
    {
        PORTFOLIO_frmTransactionInfo* sheet =
            PORTFOLIO_frmTransactionInfo::INVOKE_TransactionDetails(primary, secondary, managementServices());
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    // The grid is looked up by its object name, so renaming it in the sheet breaks these tests at
    // run time, not when compiling.
    static platform::grid::Grid& lines(PORTFOLIO_frmTransactionInfo& sheet)
    {
        return *sheet.findChild<platform::grid::Grid*>(QStringLiteral("lstTransactionDetails"));
    }
    // Takes the same index as the sheet's secondary argument. It returns a reference to the stored
    // record, so a call after OK sees what was written.
    TransactionRecord& bhpTransaction(std::size_t k) { return growth().Holdings[1].Transactions[k]; }
};

} // namespace

TEST_F(TransactionSheet, draws_the_heading_and_detail_lines_with_their_look)
{
    PORTFOLIO_frmTransactionInfo& sheet = open(1, 1);
    platform::grid::Grid& grid = lines(sheet);
    // Nine rows are the nine lines of a buy, with the blank one counted. Rows and columns start at
    // 1, so the line at index 0 of the list is row 1.
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.CellText(1, 1), "Buy Transaction: ");
    EXPECT_EQ(grid.CellIcon(1, 1), 10);
    EXPECT_EQ(grid.CellBackColor(1, 1), QColor(238, 232, 170));
    EXPECT_EQ(grid.CellFont(1, 1), modFonts::Font_Arial9Bold());
    EXPECT_EQ(grid.CellIndent(1, 1), 0);
    EXPECT_EQ(grid.CellTextFormat(1, 1), 0x40020);
    EXPECT_EQ(grid.CellText(6, 1), "Transaction Fee: $10.13");
    EXPECT_EQ(grid.CellFont(6, 1), modFonts::Font_Arial8());
    EXPECT_EQ(grid.CellIndent(6, 1), 16);
    // Only the heading has an icon; -1 means none.
    EXPECT_EQ(grid.CellIcon(6, 1), -1);
    EXPECT_EQ(grid.CellText(8, 1), "");
    EXPECT_EQ(grid.CellText(9, 1), "Total: $260.13");
    EXPECT_TRUE(grid.isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.findChild<QLineEdit*>("txtCertificateNumber")->isEnabled());
    EXPECT_EQ(text(sheet, "txtCertificateNumber"), "C-17");
}

TEST_F(TransactionSheet, the_pages_keep_the_text_typed_and_escape_stores_it_trimmed)
{
    PORTFOLIO_frmTransactionInfo& sheet = open(1, 1);
    // A QPointer turns null when its widget is destroyed, so it can still be examined after
    // Escape, when the reference may no longer be valid. From here on the name hides the open()
    // method.
    QPointer<QWidget> open = &sheet;
    sheet.lblToggleView_Click();
    EXPECT_TRUE(sheet.notesShown());
    EXPECT_FALSE(lines(sheet).isVisibleTo(&sheet));
    type(sheet, "txtNotes", QStringLiteral("  bought on a tip  "));
    type(sheet, "txtCertificateNumber", QStringLiteral("  X-1  "));
    // Two switches go to the details and back to the notes. The outer blanks must survive them, as
    // trimming belongs to storing and not to changing pages.
    sheet.lblToggleView_Click();
    sheet.lblToggleView_Click();
    EXPECT_EQ(text(sheet, "txtNotes"), "  bought on a tip  ");
    // Escape does not cancel: it stores the texts and closes the sheet, as the checks below show.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(closed(open));
    EXPECT_EQ(bhpTransaction(1).Notes.trimmed(), "bought on a tip");
    EXPECT_EQ(bhpTransaction(1).CertificateNumber.trimmed(), "X-1");
    // Comparing the whole list proves one save and no other recorded call.
    EXPECT_EQ(calls, QStringList{"save"});
    // On disk at once.
    const auto onDisk = transactionsOnDisk();
    // Must be an ASSERT, since the next line reads the first element. That element is the buy,
    // which is index 1 in memory.
    ASSERT_FALSE(onDisk.empty());
    EXPECT_EQ(onDisk[0].Notes.trimmed(), "bought on a tip");
}

TEST_F(TransactionSheet, notes_are_cut_to_their_field_and_enter_stores_too)
{
    PORTFOLIO_frmTransactionInfo& sheet = open(1, 1);
    // 600 letters against a field of 500. Letters rather than blanks are used so that trimming
    // cannot shorten the result.
    type(sheet, "txtNotes", QString(600, QLatin1Char('n')));
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(bhpTransaction(1).Notes.trimmed().size(), 500);
}

// Mended: a certificate shown as "N/A" or read-only is not written back.
TEST_F(TransactionSheet, a_certificate_the_user_could_not_edit_stays_as_stored)
{
    // Transaction 2 is the dividend, whose box shows "N/A", and 4 is the instalment, whose box
    // shows the number but is read-only. Both boxes are disabled.
    for (std::size_t k : {std::size_t{2}, std::size_t{4}}) {
        SCOPED_TRACE(k);
        PORTFOLIO_frmTransactionInfo& sheet = open(1, static_cast<std::int16_t>(k));
        EXPECT_FALSE(sheet.findChild<QLineEdit*>("txtCertificateNumber")->isEnabled());
        EXPECT_EQ(text(sheet, "txtCertificateNumber"), k == 2 ? "N/A" : "C-17");
        sheet.lblOK_Click();
        // For the dividend, writing the box back would replace C-17 with "N/A".
        EXPECT_EQ(bhpTransaction(k).CertificateNumber.trimmed(), "C-17");
    }
}

// Mended: a kind without lines still keeps its indexes; its notes are stored there.
TEST_F(TransactionSheet, a_kind_without_lines_stores_its_notes_in_its_own_record)
{
    // Transaction 3 has type 11, so the grid stays empty, yet the sheet must still open and know
    // which record it belongs to.
    PORTFOLIO_frmTransactionInfo& sheet = open(1, 3);
    EXPECT_EQ(lines(sheet).Rows(), 0);
    type(sheet, "txtNotes", QStringLiteral("odd"));
    sheet.lblOK_Click();
    EXPECT_EQ(bhpTransaction(3).Notes.trimmed(), "odd");
    // Indexes left at zero would send the notes to one of the slots numbered 0, so both are
    // checked to be still empty.
    EXPECT_TRUE(bhpTransaction(0).Notes.trimmed().isEmpty());
    EXPECT_TRUE(growth().CashTransactions[0].Notes.trimmed().isEmpty());
}

TEST_F(TransactionSheet, a_cash_transaction_changes_only_its_notes_and_bad_indexes_open_nothing)
{
    PORTFOLIO_frmTransactionInfo& sheet = open(1, 0);
    EXPECT_EQ(lines(sheet).CellText(1, 1), "Cash added to Portfolio: ");
    EXPECT_EQ(text(sheet, "txtCertificateNumber"), "N/A");
    type(sheet, "txtNotes", QStringLiteral("top up"));
    // This has to be a copy; a reference would change along with the record when OK stores the
    // notes.
    const TransactionRecord before = growth().CashTransactions[1];
    sheet.lblOK_Click();
    // Comparing complete records catches any other field that OK might alter, such as the
    // certificate, whose box shows "N/A" here.
    TransactionRecord expected = before;
    expected.Notes.assign(QStringLiteral("top up"));
    EXPECT_EQ(growth().CashTransactions[1], expected);

    // In turn: cash index 0, a cash index past the end, a transaction past the last one (4), a
    // holding past the end, and holding index 0. Each must return a null pointer.
    for (auto [primary, secondary] : {std::pair<std::int16_t, std::int16_t>{0, 0}, {2, 0}, {1, 5}, {2, 1}, {0, 1}})
        EXPECT_EQ(PORTFOLIO_frmTransactionInfo::INVOKE_TransactionDetails(primary, secondary, managementServices()),
                  nullptr);
}
} // namespace transaction_info_test
