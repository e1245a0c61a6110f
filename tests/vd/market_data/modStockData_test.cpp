// The price-history and information store of the current market.
#include "tests/vd/market_data/market_folders.h"

#include "vd/market_data/modStockData.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/planted_place_snapshot.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

#include <functional>

using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using StockStore = MarketFolders;

namespace {
const QDate kMonday(2003, 1, 6);

// Bars on successive weekdays from Monday 6 January 2003, each closing 0.25 above the last: four
// bars close at 1.00, 1.25, 1.50 and 1.75. Quarters are exact in a float, so the tests can compare
// them exactly.
std::vector<PriceRecord> weekdayBars(int count, float firstClose = 1.0f)
{
    std::vector<PriceRecord> bars;
    QDate day = kMonday;
    for (int k = 0; k < count; ++k) {
        bars.push_back(realBar(day, firstClose + 0.25f * float(k)));
        // Day 5 is Friday, and three days on is Monday: 10 January is followed by 13 January.
        day = day.addDays(day.dayOfWeek() == 5 ? 3 : 1);
    }
    return bars;
}
} // namespace

TEST_F(StockStore, a_symbol_without_price_file_reads_as_error_and_no_reader_creates_it)
{
    // One bar is put into the shared list first, so that a failed read which cleared or replaced
    // it would be noticed.
    modStockData::LoadedPrices().append(realBar(kMonday, 9));
    EXPECT_FALSE(modStockData::READ_StockData("BHP"));
    EXPECT_EQ(modStockData::LoadedPrices().count(), 1); // left as it was
    EXPECT_TRUE(isErrorRecord(modStockData::READ_FirstRecord("BHP")));
    EXPECT_TRUE(isErrorRecord(modStockData::READ_LastRecord("BHP")));
    EXPECT_TRUE(isErrorRecord(modStockData::READ_RecordAt("BHP", 1)));

    EXPECT_EQ(modStockData::COUNT_Records("BHP"), 0);
    EXPECT_FALSE(modStockData::readPriceHistory("BHP", modStockData::LoadedPrices()));
    EXPECT_EQ(modStockData::READ_Info("BHP").Symbol.trimmed(), "BHP");
    // None of the calls above may show a box or leave a file behind, and reading the information
    // of an unknown symbol is included in that.
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_THAT(QDir(path("Data/Price Data/ASX")).entryList(QDir::Files), IsEmpty());
    EXPECT_THAT(QDir(path("Data/Info/ASX")).entryList(QDir::Files), IsEmpty());

    // An empty file reads like a missing one.
    writeFile("Data/Price Data/ASX/_BHP.vdd", "");
    EXPECT_EQ(modStockData::COUNT_Records("BHP"), 0);
    EXPECT_FALSE(modStockData::READ_StockData("BHP"));
    EXPECT_TRUE(isErrorRecord(modStockData::READ_FirstRecord("BHP")));
    EXPECT_TRUE(isErrorRecord(modStockData::READ_LastRecord("BHP")));
}

TEST_F(StockStore, readers_give_each_record_and_error_outside_the_file)
{
    const auto bars = weekdayBars(3);
    writePrices("BHP", bars);
    // The blanks around the symbol must be dropped before the file name is formed.
    ASSERT_TRUE(modStockData::READ_StockData(" BHP "));
    const PriceHistory& loaded = modStockData::LoadedPrices();
    ASSERT_EQ(loaded.count(), 3);
    // Element 0 is a default record and the bars start at 1, so loaded[3] is bars[2].
    // READ_RecordAt counts in the same way.
    EXPECT_EQ(loaded[0], PriceRecord{});
    EXPECT_EQ(loaded[3], bars[2]);
    EXPECT_EQ(modStockData::READ_FirstRecord("BHP"), bars[0]);
    EXPECT_EQ(modStockData::READ_LastRecord("BHP"), bars[2]);
    EXPECT_EQ(modStockData::READ_RecordAt("BHP", 2), bars[1]);
    // One past the end, zero and a negative number all give the error record.
    for (int k : {4, 0, -1})
        EXPECT_TRUE(isErrorRecord(modStockData::READ_RecordAt("BHP", k))) << k;
    EXPECT_EQ(modStockData::COUNT_Records("BHP"), 3);
}

// An add at the end that a kill cut short leaves part of a record: every
// reader sees the whole records before it, however much of it was written.
TEST_F(StockStore, a_partial_last_record_reads_as_the_whole_records_before_it)
{
    const auto bars = weekdayBars(10);
    for (int torn : {1, 24, 25, 48}) {
        // The whole file is written anew each time, so the pieces of earlier rounds do not add up
        // to a full record.
        writePrices("BHP", bars);
        QFile file(priceFile("BHP"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The piece is made of ones instead of zeros, so that a reader which took it for a record
        // would give something other than blank data.
        file.write(QByteArray(torn, '\1'));
        file.close();
        EXPECT_EQ(modStockData::COUNT_Records("BHP"), 10) << torn;
        EXPECT_EQ(modStockData::READ_LastRecord("BHP"), bars[9]) << torn;
        // Number 11 is where the torn piece lies, and it must read as lying outside the file.
        EXPECT_TRUE(isErrorRecord(modStockData::READ_RecordAt("BHP", 11))) << torn;
        PriceHistory history;
        ASSERT_TRUE(modStockData::readPriceHistory("BHP", history)) << torn;
        ASSERT_EQ(history.count(), 10) << torn;
        EXPECT_EQ(history[10], bars[9]) << torn;
    }
    // A file holding less than one record has none.
    writeFile("Data/Price Data/ASX/_BHP.vdd", QByteArray(30, '\1'));
    EXPECT_EQ(modStockData::COUNT_Records("BHP"), 0);
    EXPECT_TRUE(isErrorRecord(modStockData::READ_FirstRecord("BHP")));
}

TEST_F(StockStore, writing_fewer_records_keeps_the_rest_of_the_file)
{
    const auto eight = weekdayBars(8);
    writePrices("BHP", eight);
    PriceHistory five;
    // The new closes start at 50 and the old ones at 1, so each record in the file shows which
    // write it came from.
    for (const PriceRecord& bar : weekdayBars(5, 50.0f))
        five.append(bar);
    modStockData::writePriceHistory("BHP", five);
    const auto stored = readPrices("BHP");
    ASSERT_EQ(stored.size(), 8u);
    // The vector counts from 0 and the history from 1, so this is the fifth new bar. The sixth to
    // eighth records must still be the old ones.
    EXPECT_EQ(stored[4], five[5]);
    EXPECT_EQ(stored[5], eight[5]);
    EXPECT_EQ(stored[7], eight[7]);
}

// A history longer than a price file holds (read from a file written
// elsewhere) is not stored: one box names the file and why, and the file is
// kept as it was.
TEST_F(StockStore, a_history_longer_than_a_price_file_holds_is_told_and_the_file_kept)
{
    writePrices("BHP", weekdayBars(2));
    const QByteArray before = readFile("Data/Price Data/ASX/_BHP.vdd");
    PriceHistory tooLong;
    const PriceRecord bar = realBar(kMonday, 1);
    // The loop runs up to and including the limit, which makes the history one record too long.
    for (int k = 0; k <= kMaxPriceRecords; ++k)
        tooLong.append(bar);
    ModalScript script;
    script.answerMessageBox(1);
    // The fixture's fatal reporter throws, so this also shows that the refusal is not treated as a
    // fatal error.
    EXPECT_NO_THROW(modStockData::writePriceHistory("BHP", tooLong));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).text, "The file " + path("Data/Price Data/ASX/_BHP.vdd")
                                             + " cannot be written: File too large. The prices of BHP were not stored.");
    EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), before);
}

TEST_F(StockStore, symbols_that_could_leave_the_folder_never_reach_a_file)
{
    // This file lies one level above the market's folder. At the end it must still be alone there,
    // so neither write has made a file beside it.
    writeFile("Data/Price Data/_x.vdd", "outside");
    EXPECT_TRUE(isErrorRecord(modStockData::READ_FirstRecord("../_x")));
    EXPECT_EQ(modStockData::COUNT_Records("a/b"), 0);
    // The two reads together show a single box, though both symbols are refused.
    EXPECT_THAT(messages, ElementsAre(Pair(QString("Date Read Entries"), QString("Error"))));
    PriceHistory one;
    one.append(realBar(kMonday, 1));
    // Writing under such a symbol is a fatal error, unlike reading, and the exception is what the
    // fixture's reporter makes of it. A symbol of blanks alone is refused in the same way.
    EXPECT_THROW(modStockData::writePriceHistory("../x", one), std::runtime_error);
    EXPECT_THROW(modStockData::writePriceHistory("   ", one), std::runtime_error);
    EXPECT_EQ(QDir(path("Data/Price Data")).entryList(QDir::Files), QStringList{"_x.vdd"});
}

TEST_F(StockStore, counting_in_a_missing_folder_shows_its_message)
{
    // SetUp made this folder, so it has to be removed again. With the folder present and just the
    // price file missing, the count is 0 without a message.
    QDir(path("Data/Price Data/ASX")).removeRecursively();
    EXPECT_EQ(modStockData::COUNT_Records("BHP"), 0);
    EXPECT_THAT(messages, ElementsAre(Pair(QString("Date Read Entries"), QString("Error"))));
}

// Placeholder runs are filled in equal steps from the close before the run
// to the close after it, each step building on the rounded close before.
TEST(FillPlaceholders, runs_are_filled_linearly_and_a_trailing_run_is_left_alone)
{
    // The closes going in, the closes expected, and for each record whether it must count as a
    // real bar afterwards.
    struct Case {
        const char* name;
        std::vector<float> closes; // 0 marks a placeholder
        std::vector<float> expected;
        std::vector<bool> filled;
    };
    // Two placeholders between 1.00 and 1.30 make three steps of 0.10. Between 10.000 and 10.010 a
    // step is about 0.00333: the first close rounds to 10.003, and the next is 10.003 + 0.00333,
    // rounded to 10.006. Steps taken from unrounded closes would give 10.007 there, so this row
    // tells the two ways apart.
    const Case cases[] = {
        {"two between 1.00 and 1.30", {1.00f, 0, 0, 1.30f}, {1.00f, 1.10f, 1.20f, 1.30f}, {true, true, true, true}},
        {"rounded steps build on each other", {10.000f, 0, 0, 10.010f}, {10.0f, 10.003f, 10.006f, 10.01f}, {true, true, true, true}},
        {"trailing run has no right neighbour", {2.0f, 0, 0}, {2.0f, 0, 0}, {true, false, false}},
        {"two runs", {1.0f, 0, 2.0f, 0, 3.0f}, {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        PriceHistory history;
        QDate day = kMonday;
        for (float close : c.closes) {
            PriceRecord record = close == 0 ? placeholderOn(day) : realBar(day, close, close);
            // Real bars trade 500, so the zero volume checked below on a filled bar cannot have
            // been taken from a neighbour.
            record.Volume = close == 0 ? 0 : 500;
            history.append(record);
            day = day.addDays(1);
        }
        modStockData::fillPlaceholderRuns(history, 1);
        ASSERT_EQ(history.count(), int(c.expected.size())) << c.name;
        // The history counts from 1 and the vectors of the case from 0, hence the k - 1.
        for (int k = 1; k <= history.count(); ++k) {
            const PriceRecord& r = history[k];
            EXPECT_EQ(r.Close, c.expected[k - 1]) << c.name << " record " << k;
            // Filling turns a placeholder into a real bar. Those of a trailing run stay
            // placeholders, with a close of 0.
            EXPECT_EQ(r.isRealBar(), c.filled[k - 1]) << c.name << " record " << k;
            // A filled bar is flat: all four prices are equal, nothing was traded, and its symbol
            // stays unassigned.
            if (c.closes[k - 1] == 0 && r.isRealBar()) {
                EXPECT_EQ(r.Open, r.Close);
                EXPECT_EQ(r.High, r.Close);
                EXPECT_EQ(r.Low, r.Close);
                EXPECT_EQ(r.Volume, 0);
                EXPECT_TRUE(r.Symbol.isUnassigned());
            }
        }
    }
}

TEST_F(StockStore, fix_missing_value_keeps_records_from_the_start_index)
{
    auto bars = weekdayBars(4);
    // The second bar becomes a placeholder on the same date. Its neighbours close at 1.00 and
    // 1.50, so the fill must give 1.25.
    bars[1] = placeholderRecord(bars[1].Date);
    writePrices("BHP", bars);
    // Records 2 to 4 are kept and move to places 1 to 3. Record 1 is not kept, yet the fill of
    // record 2 needs its close, so the cut must not come before the fill.
    modStockData::Read_StockData_FixMissingValue("BHP", 2);
    const PriceHistory& loaded = modStockData::LoadedPrices();
    ASSERT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded[0], PriceRecord{});
    EXPECT_EQ(loaded[1].Close, 1.25f); // the filled placeholder
    EXPECT_EQ(loaded[3], bars[3]);
    EXPECT_EQ(readPrices("BHP"), bars); // the file keeps its placeholder

    // With four records, 5 is just past the last and leaves an empty list, while 6 is a fatal
    // error.
    modStockData::Read_StockData_FixMissingValue("BHP", 5);
    EXPECT_EQ(modStockData::LoadedPrices().count(), 0);
    EXPECT_THROW(modStockData::Read_StockData_FixMissingValue("BHP", 6), std::runtime_error);
}

TEST_F(StockStore, information_of_a_new_symbol_is_blank_and_writes_a_full_record)
{
    const CompanyInfoRecord blank = modStockData::READ_Info(" BHP ");
    // Texts of a new record are blanks over their full width, 15 for the symbol and 100 for the
    // name. Hence the symbol is trimmed before it serves as a file name below.
    EXPECT_EQ(blank.Symbol.text(), QString("BHP            "));
    EXPECT_EQ(blank.Name.text(), QString(100, ' '));
    EXPECT_EQ(blank.Sector, 0);
    for (const AlertCondition& slot : blank.Alerts)
        EXPECT_TRUE(slot.Operand1.isUnassigned());
    EXPECT_FALSE(QFile::exists(path("Data/Info/ASX/_BHP.vdi"))); // reading writes nothing

    modStockData::Write_Info(blank.Symbol.trimmed(), blank);
    const QByteArray bytes = readFile("Data/Info/ASX/_BHP.vdi");
    ASSERT_EQ(bytes.size(), 3290);
    // The note takes the 1,000 bytes from offset 131. An unassigned text is written as zero bytes,
    // unlike the assigned ones, which are filled with blanks.
    EXPECT_EQ(bytes.mid(131, 1000), QByteArray(1000, '\0')); // the note was never assigned
    EXPECT_EQ(modStockData::READ_Info("BHP"), blank);
}

// A short information file reads as record 1 of any record file does, the
// bytes it lacks as zero, so that it never ends the program; a longer one
// gives its first record.
TEST_F(StockStore, a_short_or_long_information_file_reads_its_first_record)
{
    // Sector and name are given values first, so that the full record differs from a blank one and
    // lost or shifted bytes can be seen.
    CompanyInfoRecord stored = modStockData::READ_Info("BHP");
    stored.Sector = 7;
    stored.Name.assign(QStringLiteral("BHP Billiton"));
    modStockData::Write_Info(stored.Symbol.trimmed(), stored);
    const QByteArray full = readFile("Data/Info/ASX/_BHP.vdi");
    // Contents is what lies in the file, and record is the 3,290 bytes the reader must act as if
    // it had found.
    const struct Case {
        const char* what;
        QByteArray contents;
        QByteArray record;
    } cases[] = {
        {"cut after 100 bytes", full.left(100), full.left(100) + QByteArray(3290 - 100, '\0')},
        {"empty", QByteArray(), QByteArray(3290, '\0')},
        {"one byte short", full.chopped(1), full.chopped(1) + QByteArray(1, '\0')},
        {"longer than a record", full + "tail", full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("Data/Info/ASX/_BHP.vdi", c.contents);
        // The expected record is decoded from the padded bytes, so the check covers how the reader
        // fills up or cuts the file and not the layout of the record.
        EXPECT_EQ(modStockData::READ_Info("BHP"), decodeCompanyInfoRecord(c.record));
        EXPECT_EQ(readFile("Data/Info/ASX/_BHP.vdi"), c.contents); // reading writes nothing
    }
}

// Something at the file's place that cannot be read as a file (a folder, a
// fifo, a link to nowhere) is no fault of the program: one box names it and
// why, nothing waits on the fifo, and it is left as it is.
TEST_F(StockStore, an_unreadable_information_file_is_one_box_naming_it)
{
    const QString file = path("Data/Info/ASX/_BHP.vdi");
    for (const Plant plant : {Plant::FolderAtFileName, Plant::Fifo, Plant::LinkToNowhere}) {
        SCOPED_TRACE(plantName(plant));
        ASSERT_FALSE(plantAt(file, plant, path("outside")));
        // What stands at the place is noted before the read and compared afterwards, which shows
        // that it was neither replaced nor removed.
        const QString before = standingAt(file);
        ModalScript script;
        script.answerMessageBox(1);
        EXPECT_NO_THROW(modStockData::READ_Info("BHP"));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).text,
                  toldOfPlace(file, plant, FileUse::Read) + " The information of BHP was not read.");
        EXPECT_EQ(standingAt(file), before);
    }
}

// A link or a folder where a symbol's price or information file belongs (a
// user who keeps one elsewhere) is never written through nor replaced: the
// write is told in one box naming the file and why, and the program goes on.
TEST_F(StockStore, a_write_onto_a_link_or_folder_is_told_once_and_left_as_it_is)
{
    // The target lies beside the installation's root, not inside it, so a write that followed the
    // link would change a file outside.
    const QString kept = root() + "-outside/kept";
    QDir().mkpath(QFileInfo(kept).path());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("kept");
    keptFile.close();
    // Within this test the name hides the fixture's writePrices, which writes the file directly.
    // This one goes through the store, whose refusal is being tested.
    const auto writePrices = [](const QString& symbol) {
        PriceHistory one;
        one.append(realBar(kMonday, 1));
        modStockData::writePriceHistory(symbol, one);
    };
    const auto writeInfo = [](const QString& symbol) {
        CompanyInfoRecord info;
        info.Symbol.assign(symbol);
        info.Name.assign(QString());
        modStockData::Write_Info(info.Symbol.trimmed(), info);
    };
    // With link set, the place becomes a link to the kept file, otherwise a folder. Each kind has
    // its own symbol, so that the two do not meet at the same place.
    const struct {
        QString symbol;
        bool link;
        QString file;
        std::function<void(const QString&)> write;
    } cases[] = {
        {"BHP", true, "Data/Price Data/ASX/_BHP.vdd", writePrices},
        {"NAB", false, "Data/Price Data/ASX/_NAB.vdd", writePrices},
        {"BHP", true, "Data/Info/ASX/_BHP.vdi", writeInfo},
        {"NAB", false, "Data/Info/ASX/_NAB.vdi", writeInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString place = path(c.file);
        QDir().mkpath(QFileInfo(place).path());
        ASSERT_TRUE(c.link ? QFile::link(kept, place) : QDir().mkpath(place));
        {
            // The script lives in this inner block, so each case starts with its own answer and
            // its own list of boxes.
            ModalScript script;
            script.answerMessageBox(1);
            EXPECT_NO_THROW(c.write(c.symbol));
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].title, "Unusable File");
            EXPECT_TRUE(script.shown()[0].text.startsWith("The file " + place + " cannot be written: it is a "
                                                          + (c.link ? "link." : "folder.")))
                << script.shown()[0].text.toStdString();
        }
        // The link must still be a link and the folder still a folder. The link points to a plain
        // file, so isDir() is false for it.
        EXPECT_EQ(QFileInfo(place).isSymLink(), c.link);
        EXPECT_EQ(QFileInfo(place).isDir(), !c.link);
        // The target is read again, because a write through the link would leave the link itself
        // unchanged and show up only here.
        QFile check(kept);
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), "kept");
    }
    // This folder lies outside the installation's root, so the test removes it itself.
    QDir(QFileInfo(kept).path()).removeRecursively();
}
