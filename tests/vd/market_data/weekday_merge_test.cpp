// Every case of the weekday merge, run through the data processor against
// small price files: the file before, one imported line, the file after.
#include "tests/vd/market_data/market_folders.h"

#include "vd/market_data/data_file_io.h"
#include "vd/market_data/data_processor_engine.h"
#include "vd/market_data/price_file_image.h"
#include "vd/market_data/weekday_merge.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using namespace vd;

namespace {

// The base file: Mon 6 to Fri 10 January 2003, Wednesday without data.

PriceRecord withChange(PriceRecord record, float change)
{
    // The record is a copy, so an expected bar can be derived from a base bar without altering the
    // base.
    record.Change = change;
    return record;
}

// realBar takes the close before the open, the reverse of line() and imported(). Tuesday, Thursday
// and Friday each close 0.10 above their open. Wednesday's placeholder gives the cases both a slot
// to fill and a bar, Thursday's, that has no real bar just before it.
std::vector<PriceRecord> baseFile()
{
    return {realBar(kMon6, 1.00f, 1.00f), realBar(kTue7, 1.10f, 1.00f), placeholderOn(kWed8),
            realBar(kThu9, 1.30f, 1.20f), realBar(kFri10, 1.40f, 1.30f)};
}

// A Long-Year line of BHP with high and low at the extremes of open and close.
QByteArray line(QDate date, float open, float close)
{
    // The fields after the date are open, high, low, close and a volume of 0. arg() writes a
    // double with six significant digits, which hides the float's rounding tail: an open of 1.15f
    // and a close of 1.20f on Tuesday give "BHP,20030107,1.15,1.2,1.15,1.2,0".
    return QStringLiteral("BHP,%1,%2,%3,%4,%5,0\n")
        .arg(date.toString("yyyyMMdd"))
        .arg(double(open))
        .arg(double(std::max(open, close)))
        .arg(double(std::min(open, close)))
        .arg(double(close))
        .toLatin1();
}

// The bar that `line` imports, with the parser's change (close minus open).
PriceRecord imported(QDate date, float open, float close) { return realBar(date, close, open); }

} // namespace

// Drives the merge through a complete import, so that parsing, merging and writing the price file
// are tested together. Each call of import() builds a new engine, and no engine state passes from
// one case to the next.
class WeekdayMerge : public MarketFolders {
protected:
    // Imports one file with `text`; returns the exception lines.
    QStringList import(const QByteArray& text)
    {
        writeIncoming("day.txt", text);
        QStringList exceptions;
        DataProcessorHooks hooks;
        // The hook appends to a local list by reference, so the list has to outlive the engine's
        // run.
        hooks.exception = [&](const QString& m) { exceptions << m; };
        DataProcessorEngine engine(hooks);
        // The incoming folder is opened after day.txt has been written and before the files are
        // processed, so the run finds the new file.
        engine.openIncoming();
        engine.processFiles(runOptions(false));
        return exceptions;
    }
};

// Each case gives the stored file, the imported text and the whole file expected afterwards. A bar
// whose preceding slot holds a real bar gets its change from that bar's close; otherwise the
// change stays close minus open. Replacing Tuesday with a close of 1.20 gives 1.20 - 1.00 = 0.20.
// A new close also alters the change of a real bar right after it: Thursday closing at 1.35 makes
// Friday's change 1.40 - 1.35 = 0.05.
TEST_F(WeekdayMerge, every_case_stores_the_bar_in_its_weekday_slot)
{
    const auto base = baseFile();
    const struct Case {
        const char* name;
        std::vector<PriceRecord> before; // empty: no price file
        QByteArray text;
        std::vector<PriceRecord> after;
    } cases[] = {
        {"new symbol: the bar becomes record 1", {}, line(kTue7, 1.90f, 2.00f), {imported(kTue7, 1.90f, 2.00f)}},
        {"the next weekday: appended, change against the last close",
         base,
         line(QDate(2003, 1, 13), 1.42f, 1.45f),
         {base[0], base[1], base[2], base[3], base[4], withChange(imported(QDate(2003, 1, 13), 1.42f, 1.45f), 0.05f)}},
        {"a gap of weekdays: placeholders, change is close minus open",
         base,
         line(QDate(2003, 1, 15), 1.42f, 1.45f),
         {base[0], base[1], base[2], base[3], base[4], placeholderOn(QDate(2003, 1, 13)),
          placeholderOn(QDate(2003, 1, 14)), imported(QDate(2003, 1, 15), 1.42f, 1.45f)}},
        {"replacing a bar after a real bar",
         base,
         line(kTue7, 1.15f, 1.20f),
         {base[0], withChange(imported(kTue7, 1.15f, 1.20f), 0.2f), base[2], base[3], base[4]}},
        {"replacing a bar after a placeholder: the following bar's change is recomputed",
         base,
         line(kThu9, 1.25f, 1.35f),
         {base[0], base[1], base[2], imported(kThu9, 1.25f, 1.35f), withChange(base[4], 0.05f)}},
        {"replacing the first bar",
         base,
         line(kMon6, 0.95f, 0.90f),
         {imported(kMon6, 0.95f, 0.90f), withChange(base[1], 0.2f), base[2], base[3], base[4]}},
        {"filling a placeholder splits the run around it",
         base,
         line(kWed8, 1.10f, 1.20f),
         {base[0], base[1], withChange(imported(kWed8, 1.10f, 1.20f), 0.1f), withChange(base[3], 0.1f), base[4]}},
        {"the weekday before the first record: the old first bar's change is recomputed",
         base,
         line(QDate(2003, 1, 3), 0.90f, 0.95f),
         {imported(QDate(2003, 1, 3), 0.90f, 0.95f), withChange(base[0], 0.05f), base[1], base[2], base[3], base[4]}},
        {"further before the first record: placeholders between",
         base,
         line(QDate(2003, 1, 1), 0.85f, 0.90f),
         {imported(QDate(2003, 1, 1), 0.85f, 0.90f), placeholderOn(QDate(2003, 1, 2)), placeholderOn(QDate(2003, 1, 3)),
          base[0], base[1], base[2], base[3], base[4]}},
        {"two bars of one date in one file: the later one stays",
         base,
         line(kTue7, 1.15f, 1.20f) + line(kTue7, 1.15f, 1.25f),
         {base[0], withChange(imported(kTue7, 1.15f, 1.25f), 0.25f), base[2], base[3], base[4]}},
        {"a weekend bar is not stored", base, line(QDate(2003, 1, 11), 1.0f, 1.0f), base},
        {"a weekend bar of a new symbol creates no file", {}, line(QDate(2003, 1, 11), 1.0f, 1.0f), {}},
    };
    for (const Case& c : cases) {
        // All cases share one price file, so the previous result must go first; a case with an
        // empty `before` depends on there being no file.
        QFile::remove(priceFile("BHP"));
        if (!c.before.empty())
            writePrices("BHP", c.before);
        // No case may report an exception, not even the weekend bars, which are dropped silently.
        EXPECT_THAT(import(c.text), ::testing::IsEmpty()) << c.name;
        EXPECT_EQ(readPrices("BHP"), c.after) << c.name;
        // Existence is checked separately because an empty list of records would not tell a
        // missing file from an empty one.
        EXPECT_EQ(QFile::exists(priceFile("BHP")), !c.after.empty()) << c.name;
    }
}

// Covers both directions: NAB starts in 1890 and gets a bar 134 years later, BHP starts in 2003
// and gets one 133 years earlier. Either distance is about 35,000 weekdays. Both dates are
// weekdays, so the weekend rule cannot be what keeps the bars out.
TEST_F(WeekdayMerge, a_bar_too_far_from_the_first_record_is_refused_with_a_data_error)
{
    writePrices("BHP", baseFile());
    const std::vector<PriceRecord> nab = {realBar(QDate(1890, 1, 1), 1.0f, 1.0f, "NAB")};
    writePrices("NAB", nab);
    const QStringList exceptions =
        import(line(QDate(2024, 1, 3), 1.0f, 1.0f).replace("BHP", "NAB") + line(QDate(1870, 1, 3), 1.0f, 1.0f));
    // Stops the test here if the count differs, since the next checks index both entries.
    ASSERT_EQ(exceptions.size(), 2);
    EXPECT_THAT(exceptions[0].toStdString(), ::testing::StartsWith("[DATA ERROR] day.txt, line 1: the bar of NAB on "));
    EXPECT_THAT(exceptions[0].toStdString(), ::testing::EndsWith("lies too far from the first record of its price file."));
    EXPECT_THAT(exceptions[1].toStdString(), ::testing::StartsWith("[DATA ERROR] day.txt, line 2: the bar of BHP on "));
    // A refused bar must leave its price file as it was, with no placeholders added towards the
    // distant date.
    EXPECT_EQ(readPrices("BHP"), baseFile());
    EXPECT_EQ(readPrices("NAB"), nab);
}

// A price file read record by record as the merge asks (the daily import
// reads a few records of a long history) must merge exactly as the whole
// file held in memory, also over a partial last record.
TEST_F(WeekdayMerge, a_file_read_as_needed_merges_like_the_file_held_whole)
{
    writePrices("BHP", baseFile());
    // The five records run from Monday 6 to Friday 10, so the 30 extra bytes begin the slot of
    // Monday 13. That is why the case "on the partial record" uses that date, and why a bar on
    // Tuesday 14 already lies past the fragment.
    const QByteArray bytes = readFile("Data/Price Data/ASX/_BHP.vdd") + QByteArray(30, '\1'); // 5 records and part of one
    writeFile("Data/Price Data/ASX/_BHP.vdd", bytes);
    const struct Case {
        const char* name;
        std::vector<PriceRecord> bars;
    } cases[] = {
        {"appended after the partial record", {realBar(QDate(2003, 1, 14), 1.5f, 1.4f)}},
        {"appended after a gap, twice", {realBar(QDate(2003, 1, 20), 1.5f), realBar(QDate(2003, 1, 21), 1.6f)}},
        {"on the partial record", {realBar(kMon13, 1.5f, 1.4f)}},
        {"appended, then within", {realBar(QDate(2003, 1, 14), 1.5f), realBar(kWed8, 1.2f)}},
        {"before the first record", {realBar(QDate(2002, 12, 31), 0.9f)}},
    };
    // The merges change the two images and not the file on disk, so every case starts from the
    // same bytes.
    for (const Case& c : cases) {
        PriceFileImage whole(std::vector<char>(bytes.begin(), bytes.end()));
        const DataFile file(priceFile("BHP"));
        PriceFileImage asNeeded(file, priceFile("BHP"));
        // The bars of a case go into the same pair of images in turn, so the second one meets the
        // result of the first. Return value and record count are compared after each bar, which
        // shows at which step the two images part.
        for (const PriceRecord& bar : c.bars) {
            EXPECT_EQ(mergeBar(asNeeded, bar), mergeBar(whole, bar)) << c.name;
            EXPECT_EQ(asNeeded.recordCount(), whole.recordCount()) << c.name;
        }
        EXPECT_EQ(asNeeded.onlyGrew(), whole.onlyGrew()) << c.name;
        // When the image has only grown, the appended bytes must equal everything in the whole
        // image past the original length. That length includes the 30 bytes of the partial record,
        // so they do not count as appended.
        if (whole.onlyGrew()) {
            const QByteArrayView wholeBytes(whole.bytes().data(), qsizetype(whole.bytes().size()));
            EXPECT_EQ(asNeeded.appended(), wholeBytes.sliced(bytes.size())) << c.name;
        }
        EXPECT_EQ(asNeeded.bytes(), whole.bytes()) << c.name;
    }
}
