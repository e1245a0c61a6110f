// The batch import against the plain record-by-record merge on a small
// random market, and the safety of importing files again.
#include "tests/vd/market_data/market_folders.h"
#include "tests/vd/market_data/record_by_record_import.h"

#include "vd/core/core_context.h"
#include "vd/market_data/data_processor_engine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace vd;

namespace {

// Forty import files of a dozen symbols: bars in any order, older than the
// first record, on weekends, repeated, in all three formats, with gaps, and
// now and then a line that cannot be read.
std::vector<std::pair<QString, QByteArray>> randomMarket()
{
    // The fixed seed gives every test the same market. All values come from one generator, so
    // adding, removing or moving a draw changes everything drawn after it.
    std::mt19937 random(20030106);
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The list includes a pair that differs only in case, a symbol with an underscore, and one of
    // 16 characters, one more than the 15 bytes a price record keeps for it.
    const QStringList symbols = {"BHP", "NAB", "ANZ", "CBA", "WBC", "RIO", "TLS", "WOW", "bhp", "X_1", "LONGSYMBOLNAME12", "QAN"};
    std::vector<std::pair<QString, QByteArray>> files;
    for (int f = 0; f < 40; ++f) {
        // Base dates move two days per file while the bars spread twelve days either way, so
        // neighbouring files overlap and a later file can bring older or repeated dates.
        const QDate base = QDate(2003, 1, 6).addDays(f * 2);
        const int format = uniform(0, 2);
        QByteArray text;
        // The count can be zero, which makes an empty import file.
        for (int i = uniform(0, 25); i > 0; --i) {
            const QDate date = base.addDays(uniform(-12, 12));
            const double open = uniform(100, 500) / 100.0;
            const double close = uniform(100, 500) / 100.0;
            const QString dateText = format == 0   ? date.toString("MM/dd/yy")
                                     : format == 1 ? date.toString("yyMMdd")
                                                   : date.toString("yyyyMMdd");
            // High and low lie 0.01 outside the open and close, so the four prices of a bar are
            // consistent. The lowest possible low is 0.99, still positive.
            QString line = QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                               .arg(symbols[uniform(0, int(symbols.size()) - 1)], dateText)
                               .arg(open).arg(std::max(open, close) + 0.01).arg(std::min(open, close) - 0.01)
                               .arg(close).arg(uniform(0, 100000));
            // About one line in 31 has its decimal points replaced, so that 2.35 becomes 2x35 and
            // no longer reads as a number.
            if (uniform(0, 30) == 0)
                line.replace(QLatin1Char('.'), QLatin1Char('x'));
            text += line.toLatin1() + (uniform(0, 1) ? "\r\n" : "\n");
        }
        // The number is padded to two digits, d00.txt to d39.txt, so sorting by name gives the
        // order of creation.
        files.emplace_back(QStringLiteral("d%1.txt").arg(f, 2, 10, QLatin1Char('0')), text);
    }
    return files;
}

} // namespace

class BatchImport : public MarketFolders {
protected:
    void SetUp() override
    {
        MarketFolders::SetUp();
        // Each file is written twice because an import moves its files to Processed; the reference
        // import reads a copy that stays in place.
        for (const auto& [name, text] : randomMarket()) {
            writeIncoming(name, text);
            writeFile("Reference/Incoming/" + name, text);
        }
    }

    // Every call builds a new engine, so a resumed run depends only on what is on disk. The limit
    // and the stop flag are set before processing starts.
    void importAll(std::size_t batchBarLimit, bool stopAfterFirst = false)
    {
        DataProcessorEngine engine({});
        engine.setBatchBarLimit(batchBarLimit);
        engine.setStopAfterCurrentFile(stopAfterFirst);
        engine.openIncoming();
        engine.processFiles(runOptions(false));
    }

    // Keyed by file name, so comparing two maps checks both the set of files and their bytes,
    // whatever order the folder lists them in.
    std::map<QString, QByteArray> priceFolder(const QString& folder) const
    {
        std::map<QString, QByteArray> contents;
        for (const QString& name : QDir(path(folder)).entryList(QDir::Files))
            contents[name] = readFile(folder + "/" + name);
        return contents;
    }

    // The reference import, in a price folder of its own.
    std::map<QString, QByteArray> referencePrices()
    {
        QDir().mkpath(path("Reference/Prices"));
        const QString prices = core().PriceDataPath;
        // The merge writes to the global price path, so it is redirected here and put back
        // afterwards. The trailing slash is needed because file names are appended directly to the
        // path.
        core().PriceDataPath = path("Reference/Prices/");
        QStringList files;
        for (const QString& name : QDir(path("Reference/Incoming")).entryList(QDir::Files, QDir::Name))
            files << path("Reference/Incoming/" + name);
        importRecordByRecord(files, {false, '.', {}});
        core().PriceDataPath = prices;
        return priceFolder("Reference/Prices");
    }

    // With no processed files the list is empty and nothing happens, as before the first import of
    // a test.
    void moveProcessedBack()
    {
        QDir processed(path("Data/Incoming/ASX/Processed"));
        for (const QString& name : processed.entryList(QDir::Files))
            QFile::rename(processed.filePath(name), incomingFile(name));
    }
};

TEST_F(BatchImport, gives_the_same_price_files_as_merging_bar_by_bar)
{
    const auto expected = referencePrices();
    // Guards against two empty folders comparing equal.
    ASSERT_GE(expected.size(), 10u);
    // Forty files of at most 25 lines hold no more than 1,000 bars, so the last limit is never
    // reached.
    for (std::size_t limit : {std::size_t{1}, std::size_t{37}, std::size_t{1} << 20}) {
        // Price files left from the previous limit would otherwise be merged into and could hide a
        // difference.
        QDir(path("Data/Price Data/ASX")).removeRecursively();
        QDir().mkpath(path("Data/Price Data/ASX"));
        moveProcessedBack();
        importAll(limit);
        EXPECT_EQ(priceFolder("Data/Price Data/ASX"), expected) << "batches of " << limit << " bars";
    }
}

TEST_F(BatchImport, importing_the_same_files_again_changes_nothing)
{
    importAll(37);
    const auto once = priceFolder("Data/Price Data/ASX");
    // Without this the second import would find no files and the comparison would prove nothing.
    moveProcessedBack();
    importAll(37);
    EXPECT_EQ(priceFolder("Data/Price Data/ASX"), once);
}

TEST_F(BatchImport, a_run_cut_short_and_resumed_gives_the_same_files)
{
    importAll(37, true);
    // One of the forty files has been moved to Processed. That subfolder is not counted, as only
    // files are listed.
    EXPECT_EQ(QDir(path("Data/Incoming/ASX")).entryList(QDir::Files).size(), 39);
    importAll(37);
    // The reference can be built after the import because it has its own copies of the files and
    // its own price folder.
    EXPECT_EQ(priceFolder("Data/Price Data/ASX"), referencePrices());
}
