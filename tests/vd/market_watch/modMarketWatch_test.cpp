// Watch-list files and the working watch list.
#include "tests/vd/market_watch/watch_list_folder.h"

#include "vd/market_watch/modMarketWatch.h"

#include "tests/support/printers.h"

#include <QFile>

#include <gmock/gmock.h>

using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using WatchLists = WatchListFolder;

namespace {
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
    QString name = "Tech. stocks";
    modMarketWatch::WATCHLIST_LOAD(name);
    EXPECT_EQ(name, "Tech%L stocks"); // the caller's name is now the file-name form
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY(), QStringList{QString()});
    ASSERT_TRUE(QFile::exists(listFile("Tech%L stocks.vdl")));
    EXPECT_EQ(QFile(listFile("Tech%L stocks.vdl")).size(), 0);

    modMarketWatch::WATCHLIST_SAVE(name);
    EXPECT_EQ(QFile(listFile("Tech%L stocks.vdl")).size(), 0);
}

TEST_F(WatchLists, records_are_blank_padded_fifteen_byte_symbols_and_a_partial_one_counts_when_half_there)
{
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
    EXPECT_FALSE(modMarketWatch::WATCHLIST_ADD(" BHP "));
    EXPECT_TRUE(modMarketWatch::WATCHLIST_ADD("ABCDEFGHIJKLMNOPQ"));
    EXPECT_THAT(messages, ElementsAre(Pair(QString("'BHP' already exists in the selected watch list."), QString("Add Error"))));
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY(),
              (QStringList{"", "BHP            ", "bhp            ", "ABCDEFGHIJKLMNO"}));
    // Adding does not write the file.
    EXPECT_FALSE(QFile::exists(listFile("Mine.vdl")));
    modMarketWatch::WATCHLIST_SAVE("Mine");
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
    EXPECT_EQ(modMarketWatch::WATCHLIST_RETURNARRAY().size(), 101);
    modMarketWatch::WATCHLIST_SAVE(name);
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Full.vdl"), before);
}

TEST_F(WatchLists, saving_goes_to_the_file_that_was_loaded_and_no_name_leaves_the_folder)
{
    writeList("Mine.vdl", {"BHP"});
    QString name = " Mine ";
    modMarketWatch::WATCHLIST_LOAD(name);
    modMarketWatch::WATCHLIST_ADD("NAB");
    modMarketWatch::WATCHLIST_SAVE(name);
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Mine.vdl"), QByteArray("BHP            NAB            "));
    EXPECT_FALSE(QFile::exists(listFile(" Mine .vdl")));

    EXPECT_THROW(modMarketWatch::WATCHLIST_SAVE("../Mine"), std::runtime_error);
    EXPECT_THROW(modMarketWatch::WATCHLIST_SAVE("   "), std::runtime_error);
    QString traversal = "../../x";
    modMarketWatch::WATCHLIST_LOAD(traversal); // escaped into a plain file name
    EXPECT_TRUE(QFile::exists(listFile("%L%L%F%L%L%Fx.vdl")));
}
