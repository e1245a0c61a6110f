// Damaged portfolio files cost nothing that was intact: before anything is
// written over a damaged set, the load keeps the whole set as it was found
// beside it and says once which file was damaged and what was set aside.
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"
#include "tests/support/modal_script.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/record_file.h"
#include "vd/market_data/market_data_context.h"
#include "vd/portfolio/damaged_set.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <map>

namespace damaged_files_test {
using namespace vd;
using builders::transaction;
using ::testing::HasSubstr;

namespace {

const char* const kNames[] = {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"};

// Boxes that go through marketData().messageBox land in messages; those answered by a ModalScript
// do not. That is why the test of files that cannot be opened finds messages empty and reads
// script.shown() instead.
class DamagedFiles : public PortfolioMarket {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the handler set next is the one left in place when
        // the test body runs.
        PortfolioMarket::SetUp();
        marketData().messageBox = [this](const QString& text, const QString& title) {
            // Title and text share one string, so a single substring check can cover the title,
            // its colon and the start of the text.
            messages << title + QStringLiteral(": ") + text;
        };
    }
    // Only the files named in the map are written. A test that leaves one out can put something
    // else in its place: an oversized file, a link or a folder.
    void writeSet(const std::map<QString, QByteArray>& files) const
    {
        for (const auto& [name, bytes] : files)
            writeFile("Data/Portfolio Data/ASX/" + name, bytes);
    }
    // A file that cannot be opened gives "(missing)" and not empty bytes. An empty Portfolio.vdp
    // is one of the cases, and its empty copy must not compare equal to a copy that was never
    // made.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // The files kept beside the set: name to bytes.
    std::map<QString, QByteArray> keptFiles() const
    {
        std::map<QString, QByteArray> kept;
        const QDir folder(core().PortfolioPath);
        // The first two dot-separated parts are the original name: "Portfolio.vdp.damaged-x"
        // becomes "Portfolio.vdp". The result can then be compared directly with the map given to
        // writeSet. Two copies of one file under different suffixes would fall on the same key,
        // and the later one listed would win.
        for (const QString& name : folder.entryList({QStringLiteral("*.damaged-*")}, QDir::Files))
            kept[name.section(QLatin1Char('.'), 0, 1)] = bytesOf(folder.filePath(name));
        return kept;
    }

    QStringList messages;
};

// The 1 is the portfolio number that holdingBytes and transactionBytes also use. The three records
// must agree on it, or the load would count the holding and the transaction as naming no
// portfolio.
QByteArray portfolioBytes() { return encodePortfolioRecord({1, {}, 0, 0, 0, {}}); }

QByteArray holdingBytes(const char* symbol)
{
    HoldingRecord h;
    h.PortfolioNumber = 1;
    h.Symbol.assign(QString::fromLatin1(symbol));
    h.Quantity = 10;
    return encodeHoldingRecord(h);
}

// The symbol must match a holdingBytes record of the same set, since a transaction without its
// holding is itself reported as damage.
QByteArray transactionBytes(const char* symbol)
{
    return encodeTransactionRecord(transaction(1, TransactionType::Buy, QString::fromLatin1(symbol), 10, 1));
}

} // namespace

TEST_F(DamagedFiles, a_damaged_set_is_kept_as_found_and_reported_once_before_a_save_writes_over_it)
{
    // The files map serves twice: as the set written before the load and as the copies expected
    // after the save. portfoliosLoaded leaves out entry 0 of PortfolioList, which is there even
    // when nothing was loaded.
    struct Case {
        const char* name;
        std::map<QString, QByteArray> files;
        std::vector<const char*> reported;
        std::size_t portfoliosLoaded;
    };
    // In the first case the empty file shows only through the records that refer to it: 2 holdings
    // and 3 transactions with no portfolio. In the second, 50 bytes are no whole number of
    // records, so no holding is read and both transactions lose theirs. In the third, the 200
    // bytes of a begun second record are dropped and the one whole record before them is read.
    const std::vector<Case> cases = {
        {"an empty portfolio file beside good holdings and transactions",
         {{"Portfolio.vdp", {}},
          {"Portfolio.vde", holdingBytes("BHP") + holdingBytes("CSL")},
          {"Portfolio.vdt", transactionBytes("BHP").repeated(3)}},
         {"Portfolio.vde: 2 holdings name no portfolio", "Portfolio.vdt: 3 transactions name no portfolio"},
         0},
        {"garbage holdings beside good portfolios and transactions",
         {{"Portfolio.vdp", portfolioBytes()},
          {"Portfolio.vde", QByteArray(50, 'A')},
          {"Portfolio.vdt", transactionBytes("BHP").repeated(2)}},
         {"Portfolio.vde: its length is not a whole number of records",
          "Portfolio.vdt: 2 transactions name no portfolio or holding"},
         1},
        {"a transaction file cut short inside its second record",
         {{"Portfolio.vdp", portfolioBytes()},
          {"Portfolio.vde", holdingBytes("BHP")},
          {"Portfolio.vdt", transactionBytes("BHP") + transactionBytes("BHP").left(200)}},
         {"Portfolio.vdt: its length is not a whole number of records; read as 1 records."},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start with no portfolios, no messages and an empty folder. Copies left by
        // the case before would otherwise turn up in keptFiles and spoil the comparison after the
        // save.
        portfolios().reset();
        messages.clear();
        QDir(core().PortfolioPath).removeRecursively();
        QDir().mkpath(core().PortfolioPath);
        writeSet(c.files);

        modPortfolio::Startup_Portfolios();
        // This stops the test when it fails, because the lines below read messages[0].
        ASSERT_EQ(messages.size(), 1);
        EXPECT_THAT(messages[0].toStdString(), HasSubstr("Portfolio files damaged: "));
        for (const char* line : c.reported)
            EXPECT_THAT(messages[0].toStdString(), HasSubstr(line));
        // The added 1 is entry 0, so the first case expects a size of 1 and the other two expect
        // 2.
        EXPECT_EQ(portfolios().PortfolioList.size(), c.portfoliosLoaded + 1);

        modPortfolio::PORTFOLIO_Save(); // what any OK or quitting does next
        // Comparing whole maps fails on a copy that is absent, on one too many names and on any
        // changed byte. It also covers the files of the set that were good in themselves.
        EXPECT_EQ(keptFiles(), c.files) << "every file of the set, as it was found";
        // The messages are not cleared before this second load, so a count still at 1 means that
        // it reported nothing.
        modPortfolio::Startup_Portfolios();
        EXPECT_EQ(messages.size(), 1) << "the saved set is whole again";
    }
}

TEST_F(DamagedFiles, an_intact_set_is_neither_copied_nor_reported)
{
    writeSet({{"Portfolio.vdp", portfolioBytes()},
              {"Portfolio.vde", holdingBytes("BHP")},
              {"Portfolio.vdt", transactionBytes("BHP")}});
    modPortfolio::Startup_Portfolios();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(keptFiles().empty());
    // One record was written, but Transactions also has an entry 0, hence 2. The loaded portfolio
    // and holding likewise stand at index 1.
    EXPECT_EQ(portfolios().PortfolioList[1].Holdings[1].Transactions.size(), 2u);
}

TEST_F(DamagedFiles, a_file_beyond_any_history_is_refused_unread_and_kept)
{
    writeSet({{"Portfolio.vdp", portfolioBytes()}, {"Portfolio.vde", holdingBytes("BHP")}});
    {
        // Sparse: a million and one records without writing them.
        QFile huge(portfolioFile("Portfolio.vdt"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // The length is an exact multiple of the record length, so the refusal can come only from
        // the count, which is one past kMostRecords. The inner block closes the file before the
        // load opens it.
        ASSERT_TRUE(huge.resize((kMostRecords + 1) * kTransactionRecordLength));
    }
    modPortfolio::Startup_Portfolios();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0].toStdString(),
                HasSubstr("Portfolio.vdt: 1,000,001 records, more than any portfolio holds; none of them was read."));
    // Only entry 0 is there. The portfolio and its holding are still loaded, although the
    // transaction file was refused.
    EXPECT_EQ(portfolios().PortfolioList[1].Holdings[1].Transactions.size(), 1u);
    modPortfolio::PORTFOLIO_Save();
    const QStringList kept = QDir(core().PortfolioPath).entryList({QStringLiteral("Portfolio.vdt.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    // Only the size is compared, as bytesOf would read the whole large file into memory. Joining
    // the path without a separator relies on PortfolioPath ending in one.
    EXPECT_EQ(QFileInfo(core().PortfolioPath + kept[0]).size(),
              (kMostRecords + 1) * kTransactionRecordLength);
}

// The set is kept through its folder opened through its guard: a link put in
// place of the folder keeps no copy outside the installation.
TEST_F(DamagedFiles, a_folder_made_a_link_gets_no_kept_copy_outside)
{
    const QTemporaryDir outside;
    QFile planted(outside.path() + "/Portfolio.vdp");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.write("outside") == 7);
    planted.close();
    const QString folder = core().PortfolioPath;
    // The real folder has to go first, because QFile::link does not replace something that already
    // has the name. cleanPath then takes off the trailing slash, so that the link is made under
    // the folder's own name.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), QDir::cleanPath(folder)));

    QString suffix;
    EXPECT_FALSE(damaged_set::keepCopy(folder, modPortfolioIO::portfolioFileSet().names(), currentDateTime(), suffix));
    EXPECT_TRUE(suffix.isEmpty());
    // Hidden entries are listed too, so a hidden leftover in the linked folder would also fail the
    // test.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Portfolio.vdp"});
}

// A set whose portfolio holds more than its views number (32,767 holdings,
// or 32,767 transactions of a holding or of its cash) is intact: it is
// loaded whole, kept in place and told once, each list past its limit named.
TEST_F(DamagedFiles, a_set_past_what_the_views_number_is_loaded_whole_and_told_once)
{
    const QByteArray cash = encodeTransactionRecord(builders::cashTransaction(1, TransactionType::CashAdded, 1));
    // BHP and cash each get 32,768 transactions, one past the limit, and CSL gets exactly 32,767.
    // The file's 98,303 records stay well below kMostRecords, so it is not refused for its size.
    writeSet({{"Portfolio.vdp", encodePortfolioRecord({1, builders::portfolio("Big").Name, 0, 0, 0, {}})},
              {"Portfolio.vde", holdingBytes("BHP") + holdingBytes("CSL")},
              {"Portfolio.vdt", transactionBytes("BHP").repeated(modPortfolio::kMostTransactions + 1)
                                    + transactionBytes("CSL").repeated(modPortfolio::kMostTransactions)
                                    + cash.repeated(modPortfolio::kMostTransactions + 1)}});
    modPortfolio::Startup_Portfolios();
    ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    EXPECT_THAT(messages[0].toStdString(), HasSubstr("Too Many Holdings: "));
    // Both lines are matched as one text, which also fixes their order and allows nothing between
    // them.
    EXPECT_THAT(messages[0].toStdString(),
                HasSubstr("\"Big\", BHP: 32,768 transactions\n\"Big\", cash: 32,768 transactions\n"));
    // CSL stands exactly at the limit, so the limit itself must still count as within range.
    EXPECT_THAT(messages[0].toStdString(), ::testing::Not(HasSubstr("CSL")));
    EXPECT_TRUE(keptFiles().empty());
    const PortfolioEntry& big = portfolios().PortfolioList.at(1);
    // The 2 is the one transaction past the limit plus entry 0: 32,769 entries in all.
    EXPECT_EQ(big.Holdings.at(1).Transactions.size(), std::size_t(modPortfolio::kMostTransactions) + 2);
    EXPECT_EQ(big.CashTransactions.size(), std::size_t(modPortfolio::kMostTransactions) + 2);
}

// A link (a user who keeps the file elsewhere) or a folder where a portfolio
// file stands is refused unread: the user is told which file and why, the
// market shows no portfolios, and no save writes over what stands there or
// over the other files of the set, whatever the user changed meanwhile; a
// save tells that it saved nothing.
TEST_F(DamagedFiles, a_file_that_cannot_be_opened_leaves_the_set_unread_and_unsaved)
{
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        portfolios().reset();
        core().ShownRefusedValues.clear(); // a new run
        QDir(core().PortfolioPath).removeRecursively();
        QDir().mkpath(core().PortfolioPath);
        const QTemporaryDir outside;
        const QString elsewhere = outside.path() + "/Portfolio.vdp";
        QFile kept(elsewhere);
        // The file behind the link is a valid portfolio record, so what is refused is the link and
        // not the content.
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write(portfolioBytes()) == kPortfolioRecordLength);
        kept.close();
        const QString planted = portfolioFile("Portfolio.vdp");
        ASSERT_TRUE(link ? QFile::link(elsewhere, planted) : QDir().mkpath(planted));
        writeSet({{"Portfolio.vde", holdingBytes("BHP")}, {"Portfolio.vdt", transactionBytes("BHP")}});

        ModalScript script;
        // Two answers are queued, one for the box of the load and one for the box of the save.
        script.answerMessageBox(1);
        script.answerMessageBox(1);
        modPortfolio::Startup_Portfolios();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(),
                    HasSubstr((planted + " cannot be opened and was not read: it is a " + (link ? "link" : "folder"))
                                  .toStdString()));
        EXPECT_TRUE(messages.isEmpty()) << "nothing is set aside as damaged";
        EXPECT_EQ(portfolios().PortfolioList.size(), 1u);

        // With this entry the list no longer matches the one the load left, so the save has a
        // changed list in hand and must still write nothing.
        portfolios().PortfolioList.push_back(portfolios().PortfolioList[0]); // a portfolio made meanwhile
        modPortfolio::PORTFOLIO_Save();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_THAT(script.shown()[1].text.toStdString(),
                    HasSubstr((planted + " cannot be written: it is a " + (link ? "link" : "folder")).toStdString()));
        EXPECT_THAT(script.shown()[1].text.toStdString(), HasSubstr("the portfolios were not saved."));
        EXPECT_EQ(QFileInfo(planted).isSymLink(), link);
        // QFileInfo follows links, and this link leads to a file, so isDir is true only in the
        // folder pass.
        EXPECT_EQ(QFileInfo(planted).isDir(), !link);
        EXPECT_EQ(bytesOf(elsewhere), portfolioBytes());
        EXPECT_EQ(bytesOf(portfolioFile("Portfolio.vde")), holdingBytes("BHP"));
        EXPECT_EQ(bytesOf(portfolioFile("Portfolio.vdt")), transactionBytes("BHP"));
        EXPECT_TRUE(keptFiles().empty());
    }
}
} // namespace damaged_files_test
