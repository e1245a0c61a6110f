/*
 * Turns lists of archive entry names into restore rows and checks how a row leads back to the
 * entries it restores and the folder they go to. A test passes names to restoreRows or fileRow,
 * then hands a row with the same names to restoreEntries, whose results are positions in that
 * list. The fixture fills the path fields of the shared core context before each test, because the
 * folder checks expect paths built from them, and resets it afterwards.
 */
#include "vd/shell/restore_rules.h"

#include "tests/support/printers.h"
#include "vd/core/core_context.h"

#include <gmock/gmock.h>

using namespace vd::shell;
using ::testing::ElementsAre;

namespace {
// Description, key and whether it writes anything, per row.
std::vector<std::string> shown(const std::vector<RestoreRow>& rows)
{
    std::vector<std::string> out;
    for (const RestoreRow& row : rows)
        out.push_back((row.description + "|" + row.key + "|" + QString::number(row.image)).toStdString());
    return out;
}

class RestoreRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        vd::core().reset();
        auto& c = vd::core();
        c.PortfolioPath = "/i/Data/Portfolio Data/NZX/";
        c.SettingsPath = "/i/Data/Settings/";
        c.PriceDataPath = "/i/Data/Price Data/NZX/";
        c.InfoPath = "/i/Data/Info/NZX/";
        c.UrlPath = "/i/Data/URL/";
        c.ChartSetPath = "/i/Data/Chart Sets/NZX/";
        c.FilterSetPath = "/i/Data/Filter Sets/NZX/";
        c.WatchListPath = "/i/Data/Watch Lists/NZX/";
    }
    void TearDown() override { vd::core().reset(); }
};
} // namespace

TEST_F(RestoreRules, lists_groups_first_then_file_rows_in_archive_order)
{
    // Eight of the thirteen names fold into the four group rows. The other five get a row each in
    // list order: %K is shown as a comma, and notes.txt has no description and -1.
    const QStringList names{"Banks.vdl", "_BHP.vdd",        "Portfolio.vde", "list_0.vd_", "News.vdu",
                            "Portfolio.vdp", "list_1.vd_",   "_BHP.vdi",      "Growth.vdf", "Portfolio.vdt",
                            "list_2.vd_",   "My%KSet.vdc",  "notes.txt"};
    EXPECT_THAT(shown(restoreRows(names)),
                ElementsAre("All Stock Info Data|INFO|33", "All Price Data|PRICEDATA|53",
                            "All Portfolio Data|PORTFOLIO|34", "Column Arrangement Info|LIST|25",
                            "(WATCH LIST) Banks|.vdl|35", "(URL GROUP) News|.vdu|7", "(FILTER SET) Growth|.vdf|6",
                            "(CHART SET) My,Set|.vdc|28", "|.txt|-1"));
}

TEST_F(RestoreRules, group_files_are_consumed_even_without_their_group_row)
{
    // Two of three portfolio files: no row, and the two cannot be restored.
    EXPECT_TRUE(restoreRows({"Portfolio.vde", "PORTFOLIO.VDT"}).empty());
}

TEST_F(RestoreRules, price_row_extracts_only_the_two_plain_spellings)
{
    // X.Vdd gets no row of its own, yet its mixed-case extension keeps index 0 out of the entries.
    const QStringList names{"X.Vdd", "_A.vdd", "_B.VDD"};
    const std::vector<RestoreRow> rows = restoreRows(names);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].description, "All Price Data");
    EXPECT_EQ(restoreEntries(rows[0], names), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(restoreFolder(rows[0]), "/i/Data/Price Data/NZX/");
}

TEST_F(RestoreRules, portfolio_row_takes_the_three_files_in_order)
{
    // The result runs vde, vdp, vdt whatever the order in the archive, hence 2, 1, 0 here.
    const QStringList names{"Portfolio.vdt", "Portfolio.vdp", "Portfolio.vde"};
    const RestoreRow row = restoreRows(names).at(0);
    EXPECT_EQ(restoreEntries(row, names), (std::vector<qint64>{2, 1, 0}));
    EXPECT_EQ(restoreFolder(row), "/i/Data/Portfolio Data/NZX/");
}

TEST_F(RestoreRules, other_and_short_entries_are_blank_rows_that_restore_nothing)
{
    // "info" reads like a group key, and names shorter than four characters
    // have no extension to split off: neither may restore anything.
    const QStringList names{"a", "ab.", "info", "readme.doc", ".vdl"};
    const std::vector<RestoreRow> rows = restoreRows(names);
    ASSERT_EQ(rows.size(), 5u);
    for (const RestoreRow& row : rows) {
        // Exactly four characters are enough for an extension, so this one is a watch list row and
        // not blank.
        if (row.key == ".vdl")
            continue;
        EXPECT_EQ(row.description, "") << row.key.toStdString();
        EXPECT_TRUE(restoreEntries(row, names).empty()) << row.key.toStdString();
    }
}

TEST_F(RestoreRules, file_row_finds_its_entry_by_the_tagged_name)
{
    // The description has a comma where the entry has %K, so the lookup must go by the stored
    // name.
    const QStringList names{"Other.vdl", "Top%K Picks.vdl"};
    const RestoreRow row = fileRow("Top%K Picks.vdl");
    EXPECT_EQ(row.description, "(WATCH LIST) Top, Picks");
    EXPECT_EQ(restoreEntries(row, names), (std::vector<qint64>{1}));
    EXPECT_EQ(restoreFolder(row), "/i/Data/Watch Lists/NZX/");
}
