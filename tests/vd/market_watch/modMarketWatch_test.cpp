// Watch-list files and the working watch list.
#include "tests/vd/market_watch/watch_list_folder.h"

#include "vd/market_watch/modMarketWatch.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/market_watch/market_watch_context.h"

#include <QFile>

#include <gmock/gmock.h>

namespace modMarketWatch_test {
using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using WatchLists = WatchListFolder;

namespace {
// Gives S000 to S099, all different and exactly as many as a watch list may hold, so one more
// addition meets the limit and not the duplicate check.
QStringList hundredSymbols()
{
    QStringList symbols;
    for (int i = 0; i < 100; ++i)
        symbols << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
    return symbols;
}
} // namespace

TEST_F(WatchLists, loading_a_missing_list_gives_an_empty_list_and_leaves_an_empty_file)
{
    // A named variable is needed because WATCHLIST_LOAD rewrites its argument.
    QString name = "Tech. stocks";
    modMarketWatch::WATCHLIST_LOAD(name);
    EXPECT_EQ(name, "Tech%L stocks"); // the caller's name is now the file-name form
    // The returned array starts with an empty slot 0, so an empty list still has one element.
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY(), QStringList{QString()});
    ASSERT_TRUE(QFile::exists(listFile("Tech%L stocks.vdl")));
    EXPECT_EQ(QFile(listFile("Tech%L stocks.vdl")).size(), 0);

    // Slot 0 is no stored record: saving the empty list writes no bytes, where one blank record
    // would write 15.
    modMarketWatch::WATCHLIST_SAVE(name);
    EXPECT_EQ(QFile(listFile("Tech%L stocks.vdl")).size(), 0);
}

TEST_F(WatchLists, records_are_blank_padded_fifteen_byte_symbols_and_a_partial_one_counts_when_half_there)
{
    // A record is 15 bytes. 23 bytes leave 8 after the first record, more than half, so NAB counts
    // and is filled up with blanks; 22 bytes leave 7, which is dropped.
    writeFile("Data/Watch Lists/ASX/a.vdl", "BHP            NAB     ");  // 23 bytes: 2 records
    writeFile("Data/Watch Lists/ASX/b.vdl", "BHP            NAB    ");   // 22 bytes: 1 record
    QString a = "a";
    modMarketWatch::WATCHLIST_LOAD(a);
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY(), (QStringList{"", "BHP            ", "NAB            "}));
    QString b = "b";
    modMarketWatch::WATCHLIST_LOAD(b);
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY(), (QStringList{"", "BHP            "}));
}

TEST_F(WatchLists, adding_refuses_a_duplicate_and_compares_without_blanks_but_with_case)
{
    modMarketWatch::WATCHLIST_ENTRYCLEARALL();
    EXPECT_TRUE(modMarketWatch::WATCHLIST_ADD("BHP"));
    EXPECT_TRUE(modMarketWatch::WATCHLIST_ADD("bhp"));
    // The surrounding blanks are ignored in the comparison and also left out of the message, which
    // quotes 'BHP'.
    EXPECT_FALSE(modMarketWatch::WATCHLIST_ADD(" BHP "));
    // Seventeen letters are accepted but cut to the fifteen of a record, so the list holds the
    // symbol only up to O.
    EXPECT_TRUE(modMarketWatch::WATCHLIST_ADD("ABCDEFGHIJKLMNOPQ"));
    EXPECT_THAT(messages, ElementsAre(Pair(QString("'BHP' already exists in the selected watch list."), QString("Add Error"))));
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY(),
              (QStringList{"", "BHP            ", "bhp            ", "ABCDEFGHIJKLMNO"}));
    // Adding does not write the file.
    EXPECT_FALSE(QFile::exists(listFile("Mine.vdl")));
    modMarketWatch::WATCHLIST_SAVE("Mine");
    // Three records of 15 bytes make 45; neither slot 0 nor the refused duplicate is written.
    EXPECT_EQ(QFile(listFile("Mine.vdl")).size(), 45);
}

TEST_F(WatchLists, a_full_list_loads_and_saves_unchanged_and_refuses_a_hundred_and_first_symbol)
{
    writeList("Full.vdl", hundredSymbols());
    const QByteArray before = readFile("Data/Watch Lists/ASX/Full.vdl");
    QString name = "Full";
    modMarketWatch::WATCHLIST_LOAD(name);
    EXPECT_FALSE(modMarketWatch::WATCHLIST_ADD("NEW"));
    EXPECT_THAT(messages, ElementsAre(Pair(QString("You cannot have more than 100 entries in a Watch List."), QString("Error"))));
    // One hundred symbols and the empty slot 0 make 101, so the refused symbol was not added.
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY().size(), 101);
    modMarketWatch::WATCHLIST_SAVE(name);
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Full.vdl"), before);
}

TEST_F(WatchLists, saving_goes_to_the_file_that_was_loaded_and_no_name_leaves_the_folder)
{
    writeList("Mine.vdl", {"BHP"});
    // The blanks around the name are dropped when the file is chosen, for loading and saving
    // alike, so no second file appears under the padded name.
    QString name = " Mine ";
    modMarketWatch::WATCHLIST_LOAD(name);
    modMarketWatch::WATCHLIST_ADD("NAB");
    modMarketWatch::WATCHLIST_SAVE(name);
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Mine.vdl"), QByteArray("BHP            NAB            "));
    EXPECT_FALSE(QFile::exists(listFile(" Mine .vdl")));

    // The fixture's fatal error reporter throws std::runtime_error, so a save refused as a fatal
    // error reaches the test as that type.
    EXPECT_THROW(modMarketWatch::WATCHLIST_SAVE("../Mine"), std::runtime_error);
    EXPECT_THROW(modMarketWatch::WATCHLIST_SAVE("   "), std::runtime_error);
    // Loading escapes the name instead of refusing it: each dot becomes %L and each slash %F, so
    // the path climbs nowhere and the file lands in the watch-list folder.
    QString traversal = "../../x";
    modMarketWatch::WATCHLIST_LOAD(traversal); // escaped into a plain file name
    EXPECT_TRUE(QFile::exists(listFile("%L%L%F%L%L%Fx.vdl")));
}

// The reader sets a watch list of more than 32,767 entries aside, so a save
// never writes one: the list past the limit is refused with a message and
// the file keeps what it held; a list at the limit is written.
TEST_F(WatchLists, a_list_past_the_16_bit_count_is_refused_and_the_file_kept)
{
    writeList("Big.vdl", {"BHP"});
    const QByteArray before = readFile("Data/Watch Lists/ASX/Big.vdl");
    // The two counts stand on either side of the limit: 32,767 entries are written, at 15 bytes
    // each 491,505 bytes, and 32,768 are refused.
    for (const qint64 entries : {qint64{32'767}, qint64{32'768}}) {
        SCOPED_TRACE(entries);
        const bool refused = entries > kMostReadWatchListEntries;
        WatchListRecord symbol;
        symbol.assign(QStringLiteral("NAB"));
        // Fills the working list directly, because WATCHLIST_ADD stops at 100 entries. The working
        // list has no empty slot 0, so its size is the number of records written.
        marketWatch().workingWatchList.assign(static_cast<std::size_t>(entries), symbol);
        ModalScript script;
        // An answer is queued only for the pass that is to show a box; the written list shows
        // none.
        if (refused)
            script.answerMessageBox(1);
        EXPECT_EQ(modMarketWatch::WATCHLIST_SAVE(QStringLiteral("Big")), !refused);
        if (!refused) {
            EXPECT_EQ(QFile(listFile("Big.vdl")).size(), entries * kWatchListRecordLength);
            // Puts the one-symbol file back, so that the refused pass has the same contents to
            // compare with.
            writeFile("Data/Watch Lists/ASX/Big.vdl", before);
            continue;
        }
        EXPECT_EQ(readFile("Data/Watch Lists/ASX/Big.vdl"), before);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, "File Full");
        EXPECT_TRUE(script.shown()[0].text.contains(listFile("Big.vdl"))) << script.shown()[0].text.toStdString();
    }
}
} // namespace modMarketWatch_test
