// The three portfolio files: record layouts, counts, loading into the model
// and the save that replaces all three together.
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"
#include "tests/support/golden.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"

#include "vd/core/core_context.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/seams_context.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_context.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

#include <cerrno>

#include <ranges>

namespace portfolio_files_test {
using namespace vd;
using PortfolioFiles = PortfolioMarket;
using builders::cashTransaction;
using builders::transaction;

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so a comparison proves
// something only when the expected side is known to hold data.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two portfolios: the first with two holdings (one prior), their
// transactions and a cash transaction; the second with cash only.
void buildTwoPortfolios()
{
    // Transactions name their portfolio by its position in PortfolioList, so both portfolios go
    // into the list before the first transaction: Growth is 1, Income is 2.
    PortfolioEntry growth = builders::portfolio("Growth", 10000);
    growth.Notes.assign(QStringLiteral("Long-term holdings"));
    portfolios().PortfolioList.push_back(growth);
    portfolios().PortfolioList.push_back(builders::portfolio("Income", 500, QDate(2003, 7, 1)));
    TransactionRecord buy = transaction(1, TransactionType::Buy, "BHP", 100, 2.5);
    buy.Brokerage = 20;
    buy.Notes.assign(QStringLiteral("first buy"));
    modPortfolio::PORTFOLIO_Transaction_Add(buy);
    // Fifty AMP bought and the same fifty sold bring the holding to zero units, which makes it the
    // prior one; BHP stays open with 100.
    TransactionRecord sold = transaction(1, TransactionType::Buy, "AMP", 50, 4);
    modPortfolio::PORTFOLIO_Transaction_Add(sold);
    TransactionRecord sell = transaction(1, TransactionType::Sell, "AMP", 50, 4.5, QDate(2004, 4, 1));
    modPortfolio::PORTFOLIO_Transaction_Add(sell);
    TransactionRecord added = cashTransaction(1, TransactionType::CashAdded, 250);
    modPortfolio::PORTFOLIO_Transaction_Add(added);
    // This is the one transaction here with OtherPortfolio filled in, so the saved set has a
    // record with that field written beside records where it never was.
    TransactionRecord in = cashTransaction(2, TransactionType::CashTransferredIn, 75.5);
    in.OtherPortfolio.assign(QStringLiteral("Growth"));
    modPortfolio::PORTFOLIO_Transaction_Add(in);
}

// The list as a reload gives it back: portfolios, holdings and transactions
// numbered by the portfolio's position.
PortfolioListType numberedByPosition(PortfolioListType list)
{
    // Position 0 of every list is a placeholder, so the loop starts at 1 and the inner lists drop
    // their first element. After portfolio 1 of three is removed, the former 2 and 3 are expected
    // as 1 and 2, down to each transaction. The list comes in by value, so the model itself keeps
    // its numbers.
    for (std::size_t a = 1; a < list.size(); ++a) {
        const auto number = static_cast<std::int16_t>(a);
        list[a].Number = number;
        for (auto& cash : list[a].CashTransactions | std::views::drop(1))
            cash.PortfolioNumber = number;
        for (auto& h : list[a].Holdings | std::views::drop(1)) {
            h.PortfolioNumber = number;
            for (auto& t : h.Transactions | std::views::drop(1))
                t.PortfolioNumber = number;
        }
    }
    return list;
}

QString golden(const char* name) { return sourceTree() + "/tests/vd/portfolio/golden/" + name; }

} // namespace

TEST(PortfolioRecords, fields_lie_at_their_offsets_and_unwritten_text_stays_zero)
{
    // An assigned text field is padded with spaces to its full width, while one never assigned is
    // written as zero bytes; the two must stay distinguishable in the file. The name takes bytes 2
    // to 31, the cash balance 48 to 55, and the notes the 5000 bytes from 56, which makes a record
    // of 5056 bytes.
    PortfolioRecord portfolio;
    portfolio.Name.assign(QStringLiteral("Growth"));
    portfolio.CashBalance = currencyFromDouble(1234.5);
    const QByteArray p = encodePortfolioRecord(portfolio);
    ASSERT_EQ(p.size(), kPortfolioRecordLength);
    EXPECT_EQ(p.mid(2, 30), QByteArray("Growth") + QByteArray(24, ' '));
    // Currency is stored as a whole number of ten-thousandths: 1234.5 * 10,000 = 12,345,000.
    EXPECT_EQ(RecordReader(p).currencyAt(48), 12'345'000);
    EXPECT_EQ(decodePortfolioRecord(p).Name.trimmed(), "Growth");
    EXPECT_EQ(p.mid(56), QByteArray(5000, '\0')); // notes never written

    // A negative quantity and a FromExercise of -1 check that the signs survive. OtherPortfolio
    // fills bytes 609 to 638, so the 16-bit FromExercise follows directly at 639.
    TransactionRecord t = transaction(3, TransactionType::Sell, "BHP", -7, 1.25);
    t.FromExercise = -1;
    const QByteArray bytes = encodeTransactionRecord(t);
    ASSERT_EQ(bytes.size(), kTransactionRecordLength);
    EXPECT_EQ(bytes.mid(609, 30), QByteArray(30, '\0')); // OtherPortfolio never written
    EXPECT_EQ(RecordReader(bytes).int16At(639), -1);
    EXPECT_EQ(decodeTransactionRecord(bytes), t);

    // 0.75 has an exact binary form, so the round trip can be compared for plain equality.
    const HoldingRecord h{2, {}, 2, 3, 0.75, 1000};
    EXPECT_EQ(encodeHoldingRecord(h).size(), kHoldingRecordLength);
    EXPECT_EQ(decodeHoldingRecord(encodeHoldingRecord(h)), h);
}

TEST_F(PortfolioFiles, the_record_count_rounds_the_file_length_halves_to_even)
{
    // 82 / 33 is 2.48 and gives 2, while 83 / 33 is 2.52 and gives 3. The exact halves tell this
    // rounding from the usual one: 2528 / 5056 is 0.5 and gives 0, not 1, and 7584 / 5056 is 1.5
    // and gives 2.
    struct Case {
        qint64 size;
        int recordLength;
        qint64 count;
    };
    for (const Case& c : {Case{0, 33, 0}, Case{66, 33, 2}, Case{82, 33, 2}, Case{83, 33, 3},
                          Case{2528, kPortfolioRecordLength, 0}, Case{7584, kPortfolioRecordLength, 2}})
        EXPECT_EQ(modPortfolioIO::roundedRecordCount(c.size, c.recordLength), c.count) << c.size;

    // 82 bytes of holdings read as two; 2.6 records as three, the third zero-filled at its end.
    writeFile("Data/Portfolio Data/ASX/Portfolio.vde", encodeHoldingRecord({1, {}, 0, 0, 1.5, 10}).repeated(2)
                                                            + QByteArray(16, '\x01'));
    // The 16 bytes after the second whole record are less than half of one, so they add no entry.
    // The list holds the placeholder and two holdings, hence 3.
    modPortfolioIO::READ_dataEntry();
    EXPECT_EQ(portfolios().HoldingFileList.size(), 3u);
    // 86 / 33 is 2.61 and counts as three records, though only 20 of the third one's 33 bytes are
    // in the file. With the placeholder the list has 4 entries.
    writeFile("Data/Portfolio Data/ASX/Portfolio.vde", QByteArray(86, '\0'));
    modPortfolioIO::READ_dataEntry();
    EXPECT_EQ(portfolios().HoldingFileList.size(), 4u);
}

TEST_F(PortfolioFiles, a_market_without_files_loads_empty_and_its_save_writes_none)
{
    // Loading a market that has no files creates all three at zero length, and the model then
    // holds just its placeholder.
    modPortfolio::Startup_Portfolios();
    EXPECT_EQ(portfolios().PortfolioList.size(), 1u);
    for (const char* name : {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"}) {
        EXPECT_TRUE(QFile::exists(portfolioFile(name))) << name;
        EXPECT_EQ(QFileInfo(portfolioFile(name)).size(), 0) << name;
    }
    // With no portfolio left to store, the save removes the three files instead of leaving empty
    // ones, so the files the load created are gone again.
    modPortfolio::PORTFOLIO_Save();
    for (const char* name : {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"})
        EXPECT_FALSE(QFile::exists(portfolioFile(name))) << name;
}

TEST_F(PortfolioFiles, the_save_matches_the_golden_files_and_a_reload_saves_the_same_bytes)
{
    buildTwoPortfolios();
    modPortfolio::PORTFOLIO_Save();
    for (const char* name : {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"})
        EXPECT_TRUE(matchesGolden(fileBytes(portfolioFile(name)), golden(name)));

    // The expected list is taken before the model is cleared. It is renumbered because a load
    // gives every record the number of its portfolio's position, whatever number it carried in
    // memory.
    const PortfolioListType saved = numberedByPosition(portfolios().PortfolioList);
    modPortfolio::ClearPortfolioList();
    modPortfolio::Startup_Portfolios();
    EXPECT_EQ(portfolios().PortfolioList, saved); // the prior holding AMP and its transactions included
    // A second save from the reloaded model must give the same bytes, which shows that neither a
    // field nor the order of the records is lost on the way through the loader.
    modPortfolio::PORTFOLIO_Save();
    for (const char* name : {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"})
        EXPECT_TRUE(matchesGolden(fileBytes(portfolioFile(name)), golden(name)));
}

TEST_F(PortfolioFiles, records_attach_by_number_and_trimmed_symbol_and_orphans_are_dropped)
{
    // The staging lists are filled by hand, without files, so that Update_Array meets combinations
    // that a normal save would not produce. Each list begins with the placeholder entry.
    auto& context = portfolios();
    // A second portfolio numbered 2 gets nothing: records attach to the first.
    context.PortfolioFileList = {{}, {1, {}, 0, 0, 0, {}}, {2, {}, 0, 0, 0, {}}, {2, {}, 0, 0, 0, {}}};
    auto holding = [](std::int16_t portfolio, const char* symbol) {
        HoldingRecord h;
        h.PortfolioNumber = portfolio;
        h.Symbol.assign(QString::fromLatin1(symbol));
        return h;
    };
    // Holdings keep file order; one names a portfolio that does not exist; a
    // symbol held twice gets its transactions on its first holding.
    context.HoldingFileList = {{}, holding(2, "ZZZ"), holding(2, "ABC"), holding(9, "BHP"), holding(1, "ABC"),
                               holding(2, "ABC")};
    // The quantities 1 to 5 differ so that the checks below can tell which record was attached.
    context.TransactionFileList = {{},
                                   transaction(2, TransactionType::Buy, "ABC", 1, 1),
                                   transaction(2, TransactionType::Buy, "abc", 2, 1), // letter case counts: dropped
                                   transaction(2, TransactionType::Sell, "XYZ", 3, 1), // no such holding: dropped
                                   cashTransaction(2, TransactionType::CashRemoved, 5),
                                   transaction(1, TransactionType::Buy, "  ABC", 4, 1),
                                   transaction(7, TransactionType::Buy, "ABC", 5, 1)}; // no such portfolio
    // Portfolio 2 should get the holdings ZZZ, ABC and ABC in that order, one stock transaction
    // and one cash transaction. Portfolio 1 should get its ABC holding with the transaction whose
    // symbol has leading spaces.
    modPortfolio::Update_Array();

    const PortfolioListType& list = context.PortfolioList;
    ASSERT_EQ(list.size(), 4u);
    // Three holdings and the placeholder; the holding for portfolio 9 is in no list.
    ASSERT_EQ(list[2].Holdings.size(), 4u);
    EXPECT_EQ(list[3].Holdings.size(), 1u);
    EXPECT_EQ(list[2].Holdings[1].Symbol.trimmed(), "ZZZ");
    // The placeholder and the buy of 1 unit. The "abc" record of 2 units would show here if
    // symbols were matched without regard to letter case.
    ASSERT_EQ(list[2].Holdings[2].Transactions.size(), 2u);
    EXPECT_EQ(list[2].Holdings[2].Transactions[1].Quantity, 1);
    // The second ABC holding has its placeholder alone, since the first one took the transaction.
    EXPECT_EQ(list[2].Holdings[3].Transactions.size(), 1u);
    // A cash transaction is attached to the portfolio itself and needs no holding.
    EXPECT_EQ(list[2].CashTransactions.size(), 2u);
    ASSERT_EQ(list[1].Holdings.size(), 2u);
    EXPECT_EQ(list[1].Holdings[1].Transactions.size(), 2u);
    EXPECT_EQ(context.HoldingFileList.size(), 1u); // the staging lists are emptied
}

TEST_F(PortfolioFiles, deleting_portfolio_one_of_three_then_saving_and_reloading_keeps_the_others_whole)
{
    // Growth, Income and Spare stand at 1, 2 and 3. Removing the first moves Income to 1 and Spare
    // to 2, so everything that belongs to them has to follow its portfolio to the new number.
    buildTwoPortfolios();
    addPortfolio(builders::portfolio("Spare"));
    TransactionRecord buy = transaction(3, TransactionType::Buy, "CSL", 10, 30);
    modPortfolio::PORTFOLIO_Transaction_Add(buy);
    modPortfolio::removePortfolio(1);
    // A holding or transaction saved under its former number 3 would match no portfolio on the
    // reload and be dropped, and CSL would be missing from the loaded list.
    const PortfolioListType expected = numberedByPosition(portfolios().PortfolioList);
    modPortfolio::PORTFOLIO_Save();
    modPortfolio::ClearPortfolioList();
    modPortfolio::Startup_Portfolios();
    EXPECT_EQ(portfolios().PortfolioList, expected);
    EXPECT_EQ(portfolios().PortfolioList[2].Holdings[1].Transactions[1].Symbol.trimmed(), "CSL");
}

TEST_F(PortfolioFiles, a_save_failing_on_its_third_file_leaves_the_old_files_byte_for_byte)
{
    buildTwoPortfolios();
    modPortfolio::PORTFOLIO_Save();
    const QByteArray oldPortfolios = fileBytes(portfolioFile("Portfolio.vdp"));
    const QByteArray oldHoldings = fileBytes(portfolioFile("Portfolio.vde"));
    const QByteArray oldTransactions = fileBytes(portfolioFile("Portfolio.vdt"));

    // The model must differ from the files already saved; otherwise unchanged bytes would not show
    // that the failed save left them alone.
    TransactionRecord buy = transaction(2, TransactionType::Buy, "WOW", 10, 12);
    modPortfolio::PORTFOLIO_Transaction_Add(buy);
    // The transactions file cannot be written beside its target.
    seams().Files.writeFlushedIn = [real = FileSteps::real()](const GuardedFolder& folder, const QString& name,
                                                               const QByteArray& bytes) {
        // New contents are first written under the target's name with ".saving" added. The other
        // two files go through the real step, so the save has finished temporary files to clear
        // away when this one fails.
        if (name != QStringLiteral("Portfolio.vdt.saving"))
            return real.writeFlushedIn(folder, name, bytes);
        // The message box quotes the system's text for errno, so the failing step has to set it as
        // a real write would.
        errno = ENOSPC; // a full disk
        return false;
    };
    {
        // No fault of the program: one box names the folder and the cause.
        ModalScript script;
        script.answerMessageBox(1);
        // The fixture's fatal reporter throws, so no exception here means that the failed write
        // was not reported as a fatal error.
        EXPECT_NO_THROW(modPortfolio::PORTFOLIO_Save());
        // The real steps are put back before the next assertion, because a failing ASSERT leaves
        // the test at once and would leave the failing step in place.
        seams().Files = FileSteps::real();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).text, "The folder " + QDir::cleanPath(core().PortfolioPath)
                                                 + " cannot be written: No space left on device. The portfolios "
                                                   "were not saved.");
    }

    EXPECT_EQ(fileBytes(portfolioFile("Portfolio.vdp")), oldPortfolios);
    EXPECT_EQ(fileBytes(portfolioFile("Portfolio.vde")), oldHoldings);
    EXPECT_EQ(fileBytes(portfolioFile("Portfolio.vdt")), oldTransactions);
    EXPECT_FALSE(QFile::exists(portfolioFile("Portfolio.vdp.saving")));
    EXPECT_FALSE(QFile::exists(portfolioFile("Portfolio.vde.saving")));
}

// The portfolio folder is reached through its guard: one that a link has
// taken the place of gets nothing written through the link.
TEST_F(PortfolioFiles, a_save_writes_nothing_through_a_portfolio_folder_made_a_link)
{
    buildTwoPortfolios();
    modPortfolio::PORTFOLIO_Save();
    // PortfolioPath ends in a slash. The cleaned path has none, so it names the folder entry
    // itself, which can be renamed and replaced by a link, and it matches the text in the box.
    const QString folder = QDir::cleanPath(core().PortfolioPath);
    const QString outside = root() + "-outside";
    ASSERT_TRUE(QDir().rename(folder, outside));
    ASSERT_TRUE(QFile::link(outside, folder));
    // The listing includes hidden files, so a temporary file left under a dot name would show as
    // well.
    const QStringList before = QDir(outside).entryList(QDir::Files | QDir::Hidden);
    const QByteArray transactions = fileBytes(outside + "/Portfolio.vdt");

    TransactionRecord buy = transaction(2, TransactionType::Buy, "WOW", 10, 12);
    modPortfolio::PORTFOLIO_Transaction_Add(buy);
    {
        ModalScript script;
        script.answerMessageBox(1);
        EXPECT_NO_THROW(modPortfolio::PORTFOLIO_Save());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).text, "The folder " + folder
                                                 + " is a symbolic link or not a folder; it is not used. The "
                                                   "portfolios were not saved.");
    }
    EXPECT_EQ(fileBytes(outside + "/Portfolio.vdt"), transactions);
    EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden), before);
    // Removing the link leaves the folder it points to untouched. That folder lies beside root(),
    // not inside it, so it is removed separately.
    QFile::remove(folder);
    QDir(outside).removeRecursively();
}

TEST_F(PortfolioFiles, a_name_exists_only_as_stored_trimmed_letter_for_letter)
{
    // The stored name is trimmed before the comparison but the name asked for is not, so " Growth"
    // finds nothing. The list of names returns the stored form instead: 6 letters and 24 spaces
    // fill the 30 characters of the field.
    EXPECT_FALSE(modPortfolio::PORTFOLIO_Exists("Growth"));
    addPortfolio(builders::portfolio("Growth"));
    EXPECT_TRUE(modPortfolio::PORTFOLIO_Exists("Growth"));
    EXPECT_FALSE(modPortfolio::PORTFOLIO_Exists("growth"));
    EXPECT_FALSE(modPortfolio::PORTFOLIO_Exists(" Growth"));
    EXPECT_THAT(modPortfolio::portfolioNames(), testing::ElementsAre("Growth" + QString(24, ' ')));
}

// The settings keep the portfolio on display by its stored name and the
// data processor displays it again by that name: both read this one answer.
TEST_F(PortfolioFiles, the_portfolio_on_display_is_its_stored_name_or_none)
{
    // Position 0 means that no portfolio is on display and gives no value at all. A position
    // outside the list, here 2 or -1 with one portfolio, gives an empty name instead.
    // currentPortfolioName trims the answer and turns both cases into an empty string.
    addPortfolio(builders::portfolio("Growth"));
    const struct {
        std::int32_t current;
        std::optional<QString> expected;
    } cases[] = {
        {0, std::nullopt},
        {1, "Growth" + QString(24, ' ')},
        {2, QString()},
        {-1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        portfolios().CurrentPortfolio = c.current;
        EXPECT_EQ(modPortfolio::portfolioOnDisplay(), c.expected);
        EXPECT_EQ(modPortfolio::currentPortfolioName(), c.expected.value_or(QString()).trimmed());
    }
}

// A save is checked against the limits the readers keep before any file is
// touched: at each limit it goes ahead; one record past it is refused with one
// "File Full" box naming that file, so no save writes files the next start
// would set aside.
TEST_F(PortfolioFiles, a_save_past_a_readers_record_limit_is_refused_with_one_box)
{
    // The check takes bare counts, so the limits can be tried without building that many records.
    // Portfolios have a limit of their own; holdings and transactions share kMostRecords.
    struct Case {
        qint64 portfolios, holdings, transactions;
        const char* refusedFile; // none when the save fits
    };
    const qint64 most = kMostRecords;
    const std::vector<Case> cases = {
        {modPortfolioIO::kMostPortfolios, most, most, nullptr},
        {modPortfolioIO::kMostPortfolios + 1, 1, 1, "Portfolio.vdp"},
        {1, most + 1, 1, "Portfolio.vde"},
        {1, 1, most + 1, "Portfolio.vdt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedFile ? c.refusedFile : "fits");
        ModalScript script;
        // An answer is queued only where a box is expected; the case that fits must show none.
        if (c.refusedFile)
            script.answerMessageBox(1);
        EXPECT_EQ(modPortfolioIO::fitsItsReaders(c.portfolios, c.holdings, c.transactions), !c.refusedFile);
        const auto boxes = script.shown(platform::ui::ModalBox::MessageBox);
        ASSERT_EQ(boxes.size(), c.refusedFile ? 1u : 0u);
        if (c.refusedFile) {
            EXPECT_EQ(boxes[0].title, "File Full");
            EXPECT_TRUE(boxes[0].text.contains(portfolioFile(c.refusedFile))) << boxes[0].text.toStdString();
        }
    }
}
} // namespace portfolio_files_test
