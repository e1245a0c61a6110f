// Building the market list from a watch-list file or a built-in list.
#include "vd/market_watch/modMarketWatch.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/market_watch_forms/market_watch_windows.h"
#include "vd/core/core_context.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_watch/market_watch_context.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

#include <string>

namespace market_list_test {
using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Records what the build showed: "show", "i/n" for each step, "pass" for
// each turn of the message loop, "unload".
class RecordingProgress : public modMarketWatch::ListBuildProgress {
public:
    // Calls are kept in the order they arrive, and the tests compare that order as well as the
    // content.
    std::vector<std::string> calls;
    void show() override { calls.push_back("show"); }
    void step(std::int16_t current, std::int16_t total) override
    {
        calls.push_back(std::to_string(current) + "/" + std::to_string(total));
    }
    void passMessageLoop() override { calls.push_back("pass"); }
    void unload() override { calls.push_back("unload"); }
};

struct Information {
    std::int16_t alertActive = 0;
    std::int16_t hasAlerts = 0;
    std::optional<QString> note; // none: never entered (all zero bytes)
};

class MarketListBuild : public MarketWatchWindows {
protected:
    // This two-argument form hides the three-argument one of the base, so the base call has to be
    // qualified. The change is fixed at 0.25 because the market list tests look only at the close.
    void storePrice(const QString& symbol, float close) const { MarketWatchWindows::storePrice(symbol, close, 0.25f); }
    void storeInfo(const QString& symbol, const Information& information) const
    {
        CompanyInfoRecord record;
        record.Symbol.assign(symbol);
        record.AlertActive = information.alertActive;
        record.HasAlerts = information.hasAlerts;
        // A null QString still counts as a given note and is assigned, which is how NOP gets a
        // note of blanks. Only nullopt leaves the field as the record was constructed.
        if (information.note)
            record.Note.assign(*information.note);
        storeRecord(record);
    }

    std::vector<std::string> build(const QString& name)
    {
        // A new recorder for each build keeps the calls of an earlier one out of the result. The
        // entries go into the shared market list instead, where entries() reads them.
        RecordingProgress progress;
        modMarketWatch::READ_WatchList(name, progress);
        return progress.calls;
    }
    // Each entry as "symbol field|close|excluded".
    static std::vector<std::string> entries()
    {
        std::vector<std::string> texts;
        // The symbol keeps its padding to 15 characters and to_string gives six decimals, so NAB
        // at 30 reads "NAB", twelve blanks, "|30.000000|0".
        for (const MarketListEntry& entry : marketWatch().marketList)
            texts.push_back(entry.Price.Symbol.text().toStdString() + "|" + std::to_string(entry.Price.Close) + "|"
                            + std::to_string(entry.Excluded));
        return texts;
    }
};

} // namespace

TEST_F(MarketListBuild, takes_the_built_in_names_exactly_and_any_other_name_as_a_list_file)
{
    storePrice("BHP", 5.5f);
    storePrice("NAB", 30);
    // The file all.vdl holds NAB alone while the built-in ALL finds both price files, so the
    // result shows which source a name led to.
    writeWatchList("all.vdl", {"NAB"});
    writeWatchList("Notes.vdl", {"BHP"});
    const struct {
        const char* name;
        std::vector<std::string> entries;
    } cases[] = {
        {"ALL", {"BHP            |5.500000|0", "NAB            |30.000000|0"}},
        {"all", {"NAB            |30.000000|0"}},
        {"Notes", {"BHP            |5.500000|0"}},
        {"NOTES", {}}, // no information file has a note
        {" Notes ", {"BHP            |5.500000|0"}}, // a list's name is used trimmed
    };
    for (const auto& c : cases) {
        build(c.name);
        // Each case expects just its own symbols, so a build that added to the previous list would
        // fail here. The order within a list is left open.
        EXPECT_THAT(entries(), ::testing::UnorderedElementsAreArray(c.entries)) << c.name;
    }
}

TEST_F(MarketListBuild, a_list_file_gives_its_symbols_in_order_those_without_prices_with_zero_prices)
{
    storePrice("NAB", 30);
    writeWatchList("Banks.vdl", {"NAB", "XYZ", "anz"});
    // Seven stale entries stand in the list beforehand; a build that appended would end with ten
    // entries instead of three.
    marketWatch().marketList.resize(7); // replaced whole
    EXPECT_THAT(build("Banks"), ElementsAre("show", "1/3", "pass", "2/3", "pass", "3/3", "pass", "unload"));
    EXPECT_THAT(entries(), ElementsAre("NAB            |30.000000|0", "XYZ            |0.000000|0",
                                       "anz            |0.000000|0"));
    // Index 1 is XYZ, which is in the list file but has no price file. It stays in its place with
    // zeroed fields, and its Missing flag is not set.
    const PriceRecord& missing = marketWatch().marketList[1].Price;
    EXPECT_EQ(missing.Missing, 0);
    EXPECT_EQ(missing.Date, 0);
    EXPECT_EQ(missing.Change, 0);
    EXPECT_EQ(missing.Volume, 0);
}

TEST_F(MarketListBuild, a_missing_list_gives_an_empty_market_list_and_an_empty_file_without_progress)
{
    marketWatch().marketList.resize(2);
    EXPECT_THAT(build("Tech%L stocks"), IsEmpty());
    EXPECT_THAT(entries(), IsEmpty());
    // The build itself creates the file. Existence is asserted first because QFile also reports
    // size 0 for a file that does not exist.
    ASSERT_TRUE(QFile::exists(path("Data/Watch Lists/ASX/Tech%L stocks.vdl")));
    EXPECT_EQ(QFile(path("Data/Watch Lists/ASX/Tech%L stocks.vdl")).size(), 0);
}

TEST_F(MarketListBuild, all_counts_only_price_files_and_reports_every_listed_file)
{
    storePrice("BHP", 5.5f);
    writeFile("Data/Price Data/ASX/notes.txt", "stray");
    writeFile("Data/Price Data/ASX/_CBA.VDD", QByteArray(49, '\0'));
    // Three files lie in the folder, and the steps run from 0 to the last index, 2. The text file
    // and the one with a capitals extension each take a step but give no entry.
    EXPECT_THAT(build("ALL"), ElementsAre("show", "0/2", "pass", "1/2", "pass", "2/2", "pass", "unload"));
    EXPECT_THAT(entries(), ElementsAre("BHP            |5.500000|0"));
}

TEST_F(MarketListBuild, one_file_reports_a_full_bar_and_an_empty_folder_no_window)
{
    // The empty folder has to be tried before storePrice puts a file into it.
    EXPECT_THAT(build("ALL"), IsEmpty());
    EXPECT_THAT(build("ALERTS"), IsEmpty());
    storePrice("BHP", 5.5f);
    // The total is the index of the last file, so a single file gives 0/0. A progress window must
    // not divide by the total unchecked.
    EXPECT_THAT(build("ALL"), ElementsAre("show", "0/0", "pass", "unload"));
}

TEST_F(MarketListBuild, information_lists_take_symbols_by_flag_and_by_note_prices_or_not)
{
    storePrice("ACT", 1);
    storePrice("DEF", 2);
    // Each record tells one condition apart: ACT has only the active flag, DEF only the other, NOP
    // both flags and a note, and NUL nothing, so NUL must appear in no list.
    storeInfo("ACT", {-1, 0, std::nullopt});
    storeInfo("DEF", {0, -1, std::nullopt});
    storeInfo("NOP", {-1, -1, QString()}); // no price file, flags and a note of blanks
    storeInfo("NUL", {0, 0, std::nullopt});
    writeFile("Data/Info/ASX/_BAD.VDI", QByteArray(3290, '\0'));
    const struct {
        const char* name;
        std::vector<std::string> entries;
    } cases[] = {
        {"ACTIVE ALERTS", {"ACT            |1.000000|0", "NOP            |0.000000|0"}},
        {"ALERTS", {"DEF            |2.000000|0", "NOP            |0.000000|0"}},
        {"NOTES", {"NOP            |0.000000|0"}},
    };
    for (const auto& c : cases) {
        // Five files give ten calls, and the show and unload around them make twelve. The file
        // with the capitals extension is among the five although it never gives an entry.
        EXPECT_EQ(build(c.name).size(), 5u * 2 + 2) << c.name; // a step and a pass for each of five files
        EXPECT_THAT(entries(), ::testing::UnorderedElementsAreArray(c.entries)) << c.name;
    }
}

TEST_F(MarketListBuild, start_up_empties_the_market_list)
{
    marketWatch().marketList.resize(3);
    modMarketWatch::SETUP_WatchLists();
    EXPECT_THAT(marketWatch().marketList, IsEmpty());
}

// The market list counts its entries with a 16-bit number; the program writes
// at most 100. A file past that count is damaged: it is set aside unread and
// reported, and the view opens with an empty list.
TEST_F(MarketListBuild, a_list_file_past_a_16_bit_count_is_set_aside_and_reported)
{
    const QString folder = path("Data/Watch Lists/ASX");
    // 32,767 is the largest signed 16-bit value and 32,768 the first refused. 70,000 would wrap to
    // 4,464, a plausible positive count, so looking for a negative number would not be enough.
    for (const int count : {32'767, 32'768, 70'000}) {
        SCOPED_TRACE(count);
        // One entry is 15 bytes, a symbol padded with blanks, so the file size divided by 15 is
        // the entry count.
        writeFile("Data/Watch Lists/ASX/Big.vdl", QByteArray("X").leftJustified(15).repeated(count));
        const bool refused = count > 32'767;
        ModalScript script;
        if (refused)
            script.answerMessageBox(1);
        const std::vector<std::string> calls = build("Big");
        if (!refused) {
            EXPECT_EQ(marketWatch().marketList.size(), std::size_t(count));
            // The calls end with the last step, a pass and the unload, so the third from the end
            // holds the final count.
            EXPECT_EQ(calls.at(calls.size() - 3), "32767/32767");
            continue;
        }
        EXPECT_THAT(calls, IsEmpty());
        EXPECT_THAT(entries(), IsEmpty());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(),
                    ::testing::AllOf(::testing::HasSubstr("Big.vdl"), ::testing::HasSubstr(std::to_string(count) + " entries")));
        const QStringList aside = QDir(folder).entryList({"Big.vdl.damaged-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The full size shows that the file was moved aside whole, not cut down to a countable
        // length.
        EXPECT_EQ(QFile(folder + "/" + aside[0]).size(), qint64(count) * 15);
        // Without this removal the round for 70,000 could find the file set aside for 32,768 as
        // well, and the check for one file would fail.
        QFile::remove(folder + "/" + aside[0]);
    }
}
} // namespace market_list_test
