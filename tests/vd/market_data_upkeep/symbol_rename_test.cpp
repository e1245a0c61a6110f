// The file work of a symbol rename: the information and price files, the
// watch lists and the chart sets of the market.
#include "vd/market_data_upkeep/symbol_rename.h"

#include "tests/support/printers.h"
#include "tests/vd/market_data_upkeep/upkeep_folders.h"
#include "vd/charting/ChartSetRecord.h"
#include "vd/core/core_context.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gmock/gmock.h>

namespace symbol_rename_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// The inode of a file: a file replaced by another has a new one.
ino_t fileIdentity(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_ino;
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class SymbolRename : public UpkeepFolders {};

} // namespace

TEST_F(SymbolRename, abc_becomes_xyz_in_its_files_watch_lists_and_chart_sets)
{
    storeInfo("ABC", "Old Name");
    storePrices("ABC");
    const QByteArray prices = readFile("Data/Price Data/ASX/_ABC.vdd");
    writeWatchList("Banks.vdl", {"ABC", "NAB", "ABC"});
    writeChartSet("Mine.vdc", {"ABC - MA (20 days)", "ABCD - Price ()", "<Empty Slot>"});

    symbol_rename::renameInFiles("ABC", "XYZ", "New Name");

    EXPECT_EQ(namesIn(core().InfoPath), QStringList{"_XYZ.vdi"});
    EXPECT_EQ(namesIn(core().PriceDataPath), QStringList{"_XYZ.vdd"});
    EXPECT_EQ(readFile("Data/Price Data/ASX/_XYZ.vdd"), prices); // moved, not rewritten
    const CompanyInfoRecord info = readInfo("XYZ");
    EXPECT_EQ(info.Symbol.trimmed(), "XYZ");
    EXPECT_EQ(info.Name.trimmed(), "New Name");
    EXPECT_EQ(info.Sector, 7); // the rest is carried over
    EXPECT_EQ(readWatchList("Banks.vdl"), (QStringList{"XYZ", "NAB", "XYZ"}));
    EXPECT_EQ(readChartSet("Mine.vdc"), (QStringList{"XYZ - MA (20 days)", "ABCD - Price ()", "<Empty Slot>"}));
    // Only the item text changed: the other fields of every record are as they were.
    const QByteArray chartSet = readFile("Data/Chart Sets/ASX/Mine.vdc");
    ASSERT_EQ(chartSet.size(), 3 * kChartSetRecordLength);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(chartSet.mid(k * kChartSetRecordLength, 6), QByteArray("\x01\x00\x02\x00\x00\x00", 6));
}

TEST_F(SymbolRename, only_watch_lists_and_chart_sets_that_change_are_rewritten)
{
    writeWatchList("Holds.vdl", {"ABC"});
    writeWatchList("Other.vdl", {"NAB"});
    writeChartSet("Other.vdc", {"NAB - Price ()"});
    // Files of other kinds in those folders are never read as lists.
    writeFile("Data/Watch Lists/ASX/Holds.VDL", "ABC            ");
    writeFile("Data/Watch Lists/ASX/readme.txt", "ABC            ");
    writeFile("Data/Chart Sets/ASX/backup.vdc~", QByteArray("\0\0\0\0\0\0ABC - MA", 14));
    // A rewrite replaces the file by a new one, so an untouched file keeps its identity.
    const auto otherList = fileIdentity(watchListFile("Other.vdl"));
    const auto otherSet = fileIdentity(chartSetFile("Other.vdc"));

    symbol_rename::renameInFiles("ABC", "XYZ", "New Name");

    EXPECT_EQ(readWatchList("Holds.vdl"), QStringList{"XYZ"});
    EXPECT_EQ(fileIdentity(watchListFile("Other.vdl")), otherList);
    EXPECT_EQ(fileIdentity(chartSetFile("Other.vdc")), otherSet);
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Holds.VDL"), "ABC            ");
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/readme.txt"), "ABC            ");
    EXPECT_EQ(readFile("Data/Chart Sets/ASX/backup.vdc~"), QByteArray("\0\0\0\0\0\0ABC - MA", 14));
    EXPECT_EQ(namesIn(core().WatchListPath), (QStringList{"Holds.VDL", "Holds.vdl", "Other.vdl", "readme.txt"}));
}

TEST_F(SymbolRename, a_symbol_without_information_gets_a_new_record_of_symbol_and_name)
{
    storePrices("ABC");
    symbol_rename::renameInFiles("ABC", "xyz", QString());
    EXPECT_FALSE(hasPrices("ABC"));
    EXPECT_TRUE(hasPrices("xyz")); // the new symbol is used as typed
    const CompanyInfoRecord info = readInfo("xyz");
    EXPECT_EQ(info.Symbol.trimmed(), "xyz");
    EXPECT_EQ(info.Name.trimmed(), "");
    EXPECT_EQ(info.Sector, 0);
    EXPECT_FALSE(hasInfo("ABC"));
}

TEST_F(SymbolRename, renaming_to_the_same_symbol_or_a_case_variant_loses_no_file)
{
    storeInfo("ABC", "Old Name");
    storePrices("ABC");
    const QByteArray prices = readFile("Data/Price Data/ASX/_ABC.vdd");

    // The same symbol: only the company name changes.
    EXPECT_FALSE(symbol_rename::replacesStoredFiles("ABC", "ABC"));
    symbol_rename::renameInFiles("ABC", "ABC", "New Name");
    EXPECT_EQ(readInfo("ABC").Name.trimmed(), "New Name");
    EXPECT_EQ(readFile("Data/Price Data/ASX/_ABC.vdd"), prices);

    // A case variant is another name here; both files move to it whole.
    EXPECT_FALSE(symbol_rename::replacesStoredFiles("ABC", "abc"));
    symbol_rename::renameInFiles("ABC", "abc", "Lower");
    EXPECT_EQ(namesIn(core().InfoPath), QStringList{"_abc.vdi"});
    EXPECT_EQ(namesIn(core().PriceDataPath), QStringList{"_abc.vdd"});
    EXPECT_EQ(readInfo("abc").Name.trimmed(), "Lower");
    EXPECT_EQ(readFile("Data/Price Data/ASX/_abc.vdd"), prices);
}

TEST_F(SymbolRename, a_symbol_with_files_of_its_own_is_known_before_anything_changes)
{
    storePrices("ABC");
    EXPECT_FALSE(symbol_rename::replacesStoredFiles("ABC", "XYZ"));
    storeInfo("XYZ");
    EXPECT_TRUE(symbol_rename::replacesStoredFiles("ABC", "XYZ"));
    QFile::remove(path("Data/Info/ASX/_XYZ.vdi"));
    storePrices("XYZ");
    EXPECT_TRUE(symbol_rename::replacesStoredFiles("ABC", "XYZ"));
}

TEST(ChartItemRename, the_first_word_is_replaced_when_it_is_the_old_symbol)
{
    struct Case {
        const char* text;
        const char* renamed; // null: not the old symbol's item
    };
    const Case cases[] = {
        {"ABC - MA (20 days)", "XYZ - MA (20 days)"},
        {"  ABC - Price ()  ", "XYZ - Price ()"},
        {"ABC - BB (20 days. Number of Standard Deviations, 2)", "XYZ - BB (20 days. Number of Standard Deviations, 2)"},
        // Runs of blanks between the later words close up to one.
        {"ABC - MA  (20 days)", "XYZ - MA (20 days)"},
        {"ABCD - Price ()", nullptr},
        {"abc - Price ()", nullptr},
        {"<Empty Slot>", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto renamed = symbol_rename::renamedChartItemText(QString::fromLatin1(c.text), "ABC", "XYZ");
        if (c.renamed)
            EXPECT_EQ(renamed, std::optional<QString>(QString::fromLatin1(c.renamed))) << c.text;
        else
            EXPECT_EQ(renamed, std::nullopt) << c.text;
    }
}
} // namespace symbol_rename_test
