// The column model: default tables, the three column files, applying a table
// to a grid and reading it back, the portfolio view's layout switches, and
// the list helpers every list uses.
#include "vd/ui_common/modListView.h"

#include "platform/grid/grid.h"
#include "tests/platform/grid/grid_test_support.h"
#include "platform/ui/form_instances.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTableView>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

using platform::grid::Grid;
using vd::ListColumnRecord;
using ::testing::ElementsAre;
namespace modListView_test {
using namespace vd::modListView;

namespace {

// The order is what counts: a key's place, from 1, is the column number that record(0, n) uses.
// Alerts is 10, Name 12, Sector 14 and Sub Sector 15.
const char* const kMarketKeys[] = {"Symbol", "Last Update", "High",  "Low",  "Open",   "Price",
                                   "Change", "Change%",     "Volume", "Alerts", "Notes", "Name",
                                   "Type",   "Sector",      "Sub Sector"};

// The 43 columns that tables 1 and 2 both describe, again numbered by place from 1. Alerts and
// Notes are 9 and 10 here, not 10 and 11 as in the market list; Volume is 15, Name 16 and PE 43.
const char* const kHoldingsKeys[] = {
    "Symbol",           "Quantity",        "Last Update",        "Current",        "Avg Purchase",
    "Change",           "Composition(%)",  "Return(%)",          "Alerts",         "Notes",
    "High",             "Low",             "Open",               "Change(%)",      "Volume",
    "Name",             "Type",            "Sector",             "Sub Sector",     "Market Call",
    "Excercise Price",  "Expiry Date",     "Conversion Ratio",   "Contract Size",  "Call / Put",
    "Underlying Instrument", "European / American", "Cap Level", "Renounceable", "Index Multiplier",
    "Barrier Level",    "Earnings Per Share", "EPS Growth Rate", "Debt to Equity", "Shares on Issue",
    "Dividend Date",    "Ex Div Date",     "Dividend per Share", "Dividend Yield", "Franking Percent",
    "NTA per Share",    "Return",          "PE"};

// A stand-in for a view that holds one of the two large grids, named as the
// save looks for them; every column is created 80 pixels wide.
struct ViewStandIn {
    // The array is taken by reference, so its length is deduced and the grid gets exactly one
    // column per key.
    template <std::size_t N>
    ViewStandIn(const char* form, const char* gridName, const char* const (&keys)[N])
    {
        view->setObjectName(QString::fromUtf8(form));
        // Made as a child of the view, which owns it under Qt's rules; the plain pointer is valid
        // only while the view lives.
        grid = new Grid(QString::fromUtf8(gridName), view.get());
        for (const char* key : keys)
            grid->AddColumn(QString::fromUtf8(key), QString::fromUtf8(key), 0, -1, 80);
    }
    // Keys of the shown columns, left to right.
    std::vector<std::string> shownKeys() const
    {
        // Sorting the pairs goes by position first. Hidden columns are left out but still hold
        // positions, so the numbers may have gaps; only their order matters here.
        std::vector<std::pair<int, std::string>> shown;
        for (int column = 1; column <= grid->Columns(); ++column)
            if (grid->ColumnVisible(column))
                shown.emplace_back(grid->ColumnOrder(column), grid->ColumnKey(column).toStdString());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> keys;
        for (const auto& entry : shown)
            keys.push_back(entry.second);
        return keys;
    }

    // Initialized before the constructor body runs, so the view exists by the time the grid is
    // built on it.
    std::unique_ptr<QWidget> view = std::make_unique<QWidget>();
    Grid* grid = nullptr;
};

struct MarketView : ViewStandIn {
    MarketView() : ViewStandIn("VIEW_frmMarket", "lstMarket", kMarketKeys) {}
};

// What the portfolio view's layout change does with the column tables:
// keep the arrangement of the style it leaves, apply that of the new one.
struct PortfolioView : ViewStandIn {
    PortfolioView() : ViewStandIn("VIEW_frmPortfolio", "lstPV", kHoldingsKeys) {}
    // Gives 2 for the styles with the wide arrangement, 1 for those with the narrow one, and -1
    // for a style without a column table, such as 2, for which Layout neither stores nor applies
    // anything.
    static int tableOf(int style)
    {
        if (style == 0 || style == 4 || style == 5)
            return 2;
        return style >= 6 && style <= 8 ? 1 : -1;
    }
    // Pass ignoreSave for the first layout of a new grid. Its columns are still as created, and
    // storing them would overwrite the table that was just loaded.
    void Layout(int style, bool ignoreSave = false)
    {
        auto& current = vd::core().ViewLayoutStyle[1];
        // Must run while current still names the style being left; after the assignment below, the
        // old arrangement would be stored in the new style's table.
        if (!ignoreSave && tableOf(current) >= 0)
            LISTVIEW_UpdateArray(*grid, static_cast<std::int16_t>(tableOf(current)));
        current = static_cast<std::int16_t>(style);
        if (tableOf(style) >= 0)
            LISTVIEW_Config(*grid, static_cast<std::int16_t>(tableOf(style)));
    }
};

class ColumnModel : public TempInstallation {
protected:
    void SetUp() override
    {
        // The order matters: the base class sets up the installation that path() points into, and
        // SettingsPath is set after the core's reset so that the reset cannot undo it.
        TempInstallation::SetUp();
        vd::core().reset();
        vd::core().SettingsPath = path("Data/Settings/");
        QDir().mkpath(vd::core().SettingsPath);
        // The tables are shared by the whole program, so without this a test would start with the
        // records of the one before.
        columnTables().reset();
    }
    void TearDown() override
    {
        vd::core().reset();
        TempInstallation::TearDown();
    }
    // Relative to the temporary installation, as readFile and writeFile take it; columnFilePath
    // gives the path that the program itself uses.
    QString columnFile(int table) const { return QStringLiteral("Data/Settings/list_%1.vd_").arg(table); }
    qint64 fileSize(int table) const { return QFileInfo(columnFilePath(table)).size(); }
    // Returns a copy, so a test can keep it and compare it after the live table has changed.
    std::vector<ListColumnRecord> table(int n) const { return columnTables().Tables[static_cast<std::size_t>(n)]; }
};

TEST_F(ColumnModel, first_start_shows_the_default_market_columns_and_the_first_save_writes_all_three_files)
{
    LISTVIEW_Startup();
    MarketView market;
    LISTVIEW_Config(*market.grid, 0);
    EXPECT_THAT(market.shownKeys(), ElementsAre("Symbol", "Name", "Last Update", "Price", "Open", "High", "Low",
                                                "Change", "Change%", "Volume", "Alerts", "Notes"));
    EXPECT_EQ(market.grid->ColumnWidth("Price"), 80); // width 0: the grid's own
    EXPECT_EQ(market.grid->ColumnWidth("Alerts"), 22);
    EXPECT_FALSE(QFile::exists(columnFilePath(0))); // defaults write nothing

    LISTVIEW_Save();
    // A record takes 8 bytes, so 15 market columns make 120 and 43 holdings columns 344. Record 10
    // therefore starts at byte 9 * 8 = 72: four bytes of width, then two each for visible and
    // position, the low byte first.
    EXPECT_EQ(fileSize(0), 120);
    EXPECT_EQ(fileSize(1), 344);
    EXPECT_EQ(fileSize(2), 344);
    // Record 10 of the market file: Alerts, width 22, shown, position 11.
    EXPECT_EQ(readFile(columnFile(0)).mid(72, 8), QByteArray::fromHex("16000000ffff0b00"));
}

TEST_F(ColumnModel, default_holdings_tables_describe_the_narrow_and_wide_arrangements)
{
    LISTVIEW_Startup();
    PortfolioView portfolio;
    portfolio.Layout(6, true);
    EXPECT_THAT(portfolio.shownKeys(), ElementsAre("Symbol", "Quantity", "Current", "Avg Purchase", "Composition(%)",
                                                   "Return(%)", "Alerts", "Notes"));
    // Stores the grid in table 1 before applying table 2. The wide arrangement adds Name, Last
    // Update and Return to the eight narrow columns.
    portfolio.Layout(0);
    EXPECT_THAT(portfolio.shownKeys(),
                ElementsAre("Symbol", "Name", "Last Update", "Quantity", "Current", "Avg Purchase", "Composition(%)",
                            "Return", "Return(%)", "Alerts", "Notes"));
}

TEST_F(ColumnModel, saved_tables_load_back_unchanged)
{
    LISTVIEW_Startup();
    // One record in the first table and the very last one of the third, so that a file cut short
    // or read out of step would show.
    record(0, 3) = ListColumnRecord{95, 0, 14};
    record(2, 43) = ListColumnRecord{61, -1, 12};
    const auto saved = columnTables().Tables;
    LISTVIEW_Save();

    // Clears the tables in memory, so that what is compared below can only have come from the
    // files.
    columnTables().reset();
    LISTVIEW_Startup();
    EXPECT_EQ(columnTables().Tables, saved);
}

TEST_F(ColumnModel, one_missing_file_returns_all_three_tables_to_the_defaults)
{
    LISTVIEW_Startup();
    const auto defaults = columnTables().Tables;
    // Marks every table, so that one still loaded from its own file would differ from the defaults
    // below.
    for (int n = 0; n < kTableCount; ++n)
        record(n, 1) = ListColumnRecord{123, 0, 7};
    LISTVIEW_Save();
    // Files 0 and 2 stay intact, yet their marked records must not come back: the three files are
    // used together or not at all.
    QFile::remove(columnFilePath(1));

    columnTables().reset();
    LISTVIEW_Startup();
    EXPECT_EQ(columnTables().Tables, defaults);
    // The next save puts the missing file back at its full size, 43 records of 8 bytes.
    LISTVIEW_Save();
    EXPECT_EQ(fileSize(1), 344);
}

// A column file shorter than its table, or past what any reader takes
// (sparse, never written), counts as damaged and no longer ends the start:
// the defaults are used and the exception list says which file.
TEST_F(ColumnModel, a_file_shorter_than_its_table_or_past_what_any_reader_takes_counts_as_damaged)
{
    const struct {
        const char* what;
        int file;
        std::function<void()> damage;
    } cases[] = {
        {"short", 2,
         [this] { writeFile(columnFile(2), readFile(columnFile(2)).left(100)); }}, // 12.5 records of 43
        {"past every reader", 1,
         [this] {
             QFile huge(path(columnFile(1)));
             // A failed ASSERT in here leaves only this lambda, and the test itself goes on.
             ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
             ASSERT_TRUE(huge.resize((vd::kMostRecords + 1) * 43));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        columnTables().reset();
        LISTVIEW_Startup();
        const auto defaults = columnTables().Tables;
        // The mark goes into table 0, whose file is never the damaged one, so the comparison below
        // shows that an intact file is dropped along with the damaged one.
        record(0, 1) = ListColumnRecord{123, 0, 7};
        LISTVIEW_Save();
        c.damage();

        columnTables().reset();
        LISTVIEW_Startup();
        EXPECT_EQ(columnTables().Tables, defaults);

        // Set up before the list is displayed, because the display is modal and needs the script
        // to close it.
        ModalScript script;
        script.closeExceptionList();
        vd::CD_frmExceptionHandler::EXCEPTION_Display();
        EXPECT_EQ(script.shown().at(0).text,
                  QString("[DATA ERROR] The column arrangement file list_%1.vd_ is damaged; "
                          "the default column arrangement is used.")
                      .arg(c.file));
        platform::ui::resetFormInstances();
        // With this file gone, the next case's first start finds one of the three missing and gets
        // the defaults again, although list_0.vd_ still holds the width of 123.
        QFile::remove(path(columnFile(c.file)));
    }
}

TEST_F(ColumnModel, width_and_order_zero_keep_what_the_grid_has)
{
    LISTVIEW_Startup();
    MarketView market;
    // A width other than the 80 of creation, to show that a zero keeps the present width and does
    // not go back to the first one.
    market.grid->setColumnWidth("Type", 140);
    for (int column = 1; column <= kMarketColumns; ++column)
        record(0, column) = ListColumnRecord{0, -1, 0};
    // A position of 3 puts the column behind the one that holds it: High stays at 3 and Sub Sector
    // gets 4. The columns it jumps over move up by one, Low from 4 to 5 and Type from 13 to 14.
    record(0, 15) = ListColumnRecord{30, -1, 3}; // Sub Sector after High, 30 wide
    LISTVIEW_Config(*market.grid, 0);
    EXPECT_EQ(market.grid->ColumnWidth("Type"), 140);
    EXPECT_EQ(market.grid->ColumnWidth("Sub Sector"), 30);
    EXPECT_EQ(market.grid->ColumnOrder("High"), 3);
    EXPECT_EQ(market.grid->ColumnOrder("Sub Sector"), 4);
    EXPECT_EQ(market.grid->ColumnOrder("Low"), 5);
    EXPECT_EQ(market.grid->ColumnOrder("Type"), 14);
    // Redrawing must be on once the table is applied, or the list would no longer show its
    // changes.
    EXPECT_TRUE(market.grid->Redraw());
}

TEST_F(ColumnModel, the_save_stores_real_widths_and_positions_and_twenty_two_for_icon_columns)
{
    LISTVIEW_Startup();
    MarketView market;
    // Both views have to be alive at the save, since the widths and positions checked below are
    // read back from their grids.
    PortfolioView portfolio;
    LISTVIEW_Config(*market.grid, 0);
    portfolio.Layout(0, true);
    market.grid->setColumnWidth("Alerts", 60);  // widened by the user
    market.grid->setColumnWidth("Sector", 111); // hidden, but its width is kept
    portfolio.grid->setColumnWidth("Notes", 50);
    portfolio.grid->setColumnWidth("Volume", 70);

    LISTVIEW_Save();
    // The user's 60 is not kept: an icon column is stored as 22 whatever its width in the grid.
    EXPECT_EQ(record(0, 10), (ListColumnRecord{22, -1, 11}));
    EXPECT_EQ(record(0, 14), (ListColumnRecord{111, 0, 14}));
    // Price had width 0 in the defaults, meaning the grid's own. The save replaces that with the
    // real 80, so later starts no longer depend on how wide the grid creates it.
    EXPECT_EQ(record(0, 6), (ListColumnRecord{80, -1, 4}));
    // Holdings icon columns are 9 and 10; positions count the hidden columns.
    EXPECT_EQ(record(2, 10), (ListColumnRecord{22, -1, 12}));
    EXPECT_EQ(record(2, 11).Width, 80); // "High", not an icon column here
    EXPECT_EQ(record(2, 15).Width, 70);
    // Every record now holds a real position: a full permutation of 1 to 43.
    std::vector<int> positions;
    for (int column = 1; column <= kHoldingsColumns; ++column)
        positions.push_back(record(2, column).Order);
    // Sorted, the positions must read 1, 2, 3 up to 43, so a zero, a gap or a duplicate fails the
    // comparison below.
    std::sort(positions.begin(), positions.end());
    for (int i = 0; i < kHoldingsColumns; ++i)
        EXPECT_EQ(positions[static_cast<std::size_t>(i)], i + 1);
}

TEST_F(ColumnModel, portfolio_style_zero_to_six_and_back_keeps_the_wide_arrangement)
{
    LISTVIEW_Startup();
    PortfolioView portfolio;
    portfolio.Layout(0, true);
    portfolio.grid->setColumnWidth("Name", 150);
    portfolio.Layout(6);
    // Taken once style 0 has been left, so it holds the wide arrangement with Name, column 16, at
    // 150.
    const auto wide = table(2);
    EXPECT_EQ(record(2, 16).Width, 150);

    // Volume is column 15. Leaving style 6 must record the change in table 1 alone, and applying
    // table 2 then hides the column again.
    portfolio.grid->setColumnVisible("Volume", true); // a change made in style 6
    portfolio.Layout(0);
    EXPECT_EQ(table(2), wide);
    EXPECT_EQ(record(1, 15).Visible, -1);
    EXPECT_EQ(portfolio.grid->ColumnWidth("Name"), 150);
    EXPECT_FALSE(portfolio.grid->ColumnVisible("Volume"));
    EXPECT_THAT(portfolio.shownKeys(),
                ElementsAre("Symbol", "Name", "Last Update", "Quantity", "Current", "Avg Purchase", "Composition(%)",
                            "Return", "Return(%)", "Alerts", "Notes"));
}

TEST_F(ColumnModel, saving_while_the_portfolio_view_shows_no_grid_leaves_its_tables_alone)
{
    LISTVIEW_Startup();
    PortfolioView portfolio;
    portfolio.Layout(0, true);
    // Leaving style 0 stores table 2, but style 2 has no table, so the grid keeps its columns and
    // belongs to neither table from here on.
    portfolio.Layout(2); // keeps table 2 as it stood
    const auto narrow = table(1);
    const auto wide = table(2);
    // A change that must reach neither table: storing it would put the state of a grid not in use
    // over an arrangement the user chose.
    portfolio.grid->setColumnWidth("Symbol", 200);
    LISTVIEW_Save();
    EXPECT_EQ(table(1), narrow);
    EXPECT_EQ(table(2), wide);
}

struct FitCase {
    const char* name;
    int rows;
    int expectedWidth;
};

class FirstColumnFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FirstColumnFit, fills_the_width_less_the_scroll_bar_when_rows_overflow)
{
    Grid list("lstList");
    list.AddColumn("Main");
    list.setDefaultRowHeight(20);
    list.resize(300, 100); // the header row and four rows fit
    for (int row = 1; row <= GetParam().rows; ++row)
        list.setCellText(row, 1, "item");
    LISTVIEW_FitFirstColumn(list);
    // Four rows still fit below the header, so the column takes all 300 pixels. The fifth row
    // brings the scroll bar, and 26 pixels go to it, leaving 274.
    EXPECT_EQ(list.ColumnWidth(1), GetParam().expectedWidth);
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstColumnFit,
                         ::testing::Values(FitCase{"empty", 0, 300}, FitCase{"fitting", 4, 300},
                                           FitCase{"overflowing", 5, 274}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstColumnFitOnNoColumns, leaves_the_grid_unchanged)
{
    Grid list("lstList");
    // There is no column 1 to widen, so the call must return without a fault and without adding
    // one.
    LISTVIEW_FitFirstColumn(list);
    EXPECT_EQ(list.Columns(), 0);
}

class GroupToggle : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn("Main");
        // Heading A with two members, heading B (no members), heading C with one.
        const std::pair<const char*, int> rows[] = {{"A", 4}, {"a1", 16}, {"a2", 16}, {"B", 4}, {"C", 4}, {"c1", 16}};
        // The indent tells the rows apart: 4 marks a heading and 16 a member. Headings start with
        // icon 2, the one for an open group, and members with 9, which toggling must leave alone.
        for (const auto& [text, indent] : rows) {
            const int row = grid.Rows() + 1;
            grid.CellDetails(row, 1, text, 0x40020, indent == 4 ? 2 : 9, {}, {}, nullptr, indent);
        }
    }
    std::vector<bool> visibility() const
    {
        std::vector<bool> shown;
        for (int row = 1; row <= grid.Rows(); ++row) {
            shown.push_back(grid.RowVisible(row));
            // Checks the widget against the grid's own record on every call. Grid rows count from
            // 1 and the view's from 0, hence row - 1.
            EXPECT_EQ(grid.view()->isRowHidden(row - 1), !grid.RowVisible(row)) << "the view shows row " << row;
        }
        return shown;
    }
    Grid grid{"lstTransHistory"};
};

TEST_F(GroupToggle, a_heading_hides_and_shows_its_members_up_to_the_next_heading)
{
    // The third argument is the heading's present icon: 2 closes the group and leaves 1, and 1
    // opens it and leaves 2. Rows 2 and 3 are hidden, but row 4 is a heading and ends the group,
    // so c1 under heading C stays visible.
    EXPECT_EQ(ListView_Control(1, grid, 2, 1), QString());
    EXPECT_EQ(grid.CellIcon(1, 1), 1);
    EXPECT_THAT(visibility(), ElementsAre(true, false, false, true, true, true));
    EXPECT_EQ(ListView_Control(1, grid, 1, 1), QString());
    EXPECT_EQ(grid.CellIcon(1, 1), 2);
    EXPECT_THAT(visibility(), ElementsAre(true, true, true, true, true, true));
}

TEST_F(GroupToggle, a_heading_without_members_or_at_the_end_only_swaps_its_icon)
{
    EXPECT_EQ(ListView_Control(4, grid, 2, 1), QString()); // B: next row is a heading
    EXPECT_EQ(grid.CellIcon(4, 1), 1);
    // Removes c1, so that the search for members starts at the end of the list and must stop there
    // instead of running past the last row.
    grid.RemoveRow(6);
    EXPECT_EQ(ListView_Control(5, grid, 2, 1), QString()); // C is now the last row
    EXPECT_EQ(grid.CellIcon(5, 1), 1);
    EXPECT_THAT(visibility(), ElementsAre(true, true, true, true, true));
}

TEST_F(GroupToggle, any_other_row_is_body_and_nothing_changes)
{
    // Row 2 now has indent 0 and row 3 keeps 16, so an indent below the heading's 4 and one above
    // it are both tried.
    grid.setCellIndent(2, 1, 0);
    EXPECT_EQ(ListView_Control(2, grid, 2, 1), QString("Body"));
    EXPECT_EQ(ListView_Control(3, grid, 2, 1), QString("Body"));
    EXPECT_EQ(grid.CellIcon(3, 1), 9);
    EXPECT_THAT(visibility(), ElementsAre(true, true, true, true, true, true));
}

TEST(GroupIcon, swaps_one_and_two_and_keeps_any_other)
{
    // The first two lines are each other's inverse, so two toggles bring a heading's icon back to
    // where it began.
    EXPECT_EQ(ListView_DetermineIcon(1), 2);
    EXPECT_EQ(ListView_DetermineIcon(2), 1);
    EXPECT_EQ(ListView_DetermineIcon(0), 0);
    EXPECT_EQ(ListView_DetermineIcon(7), 7);
}

struct Reported {
    QString module, procedure;
};
// At namespace scope so that the reporter below, a lambda without captures, can write to it.
Reported lastReport;

class ColumnModelFaults : public ColumnModel {
protected:
    void SetUp() override
    {
        ColumnModel::SetUp();
        // Cleared for each test, so that a report left by an earlier one cannot satisfy a check
        // here.
        lastReport = {};
        // Records the fault and returns instead of throwing, so the faulting call comes back
        // normally and the test looks at lastReport afterwards.
        vd::setFatalReporter([](const QString& module, const QString& procedure, int, const QString&) {
            lastReport = {module, procedure};
        });
    }
    void TearDown() override
    {
        // Taken off before the base class cleans up, so that the recording reporter does not stay
        // in force for later tests.
        vd::setFatalReporter(nullptr);
        ColumnModel::TearDown();
    }
};

TEST_F(ColumnModelFaults, a_grid_with_fewer_columns_than_its_table_is_a_fatal_error)
{
    LISTVIEW_Startup();
    // Bears the market list's name but has 1 column against the 15 records of table 0, so the
    // second record already has no column to go to.
    Grid small("lstMarket");
    small.AddColumn("Symbol");
    LISTVIEW_Config(small, 0);
    EXPECT_EQ(lastReport.module, QString("modListView"));
    EXPECT_EQ(lastReport.procedure, QString("LISTVIEW_Config"));
}

// Column files that cannot be written cost their arrangement and nothing
// else: each save tells them again, each place once (a refused folder is one
// place for all three files), no fault is reported, and each file that can
// be written still is.
TEST_F(ColumnModelFaults, a_column_file_that_cannot_be_written_is_told_once_at_each_save_and_the_others_are_written)
{
    // Kept with its closing slash, so file names can be appended directly; the message about the
    // folder names it without the slash, hence chopped(1) below.
    const QString settings = path("Data/Settings/");
    const struct {
        const char* what;
        std::function<void()> plant;
        // This is the start of the message only and is compared with startsWith, so wording that
        // follows it is not checked.
        QString told;
        QStringList written;
    } cases[] = {
        {"a folder at one file's name", [&] { QDir().mkpath(settings + "list_1.vd_/kept"); },
         "The file " + settings + "list_1.vd_ cannot be written: it is a folder.", {"list_0.vd_", "list_2.vd_"}},
        {"the folder writable by others", [&] { QFile::setPermissions(settings, QFile::Permissions(0x7777)); },
         "The folder " + settings.chopped(1) + " may be written by other users", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder, since the folder planted at list_1.vd_ would
        // otherwise stand in the way of the next case.
        QDir(settings).removeRecursively();
        QDir().mkpath(settings);
        vd::core().SettingsPath = settings;
        LISTVIEW_Startup();
        c.plant();
        // The second save shows that the message is not held back because it was told before.
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE(save);
            ModalScript script;
            // Queued before the save, because the message box is modal and the save waits for its
            // answer.
            script.answerMessageBox(1);
            LISTVIEW_Save();
            // Exactly one box, even when the folder is refused and all three files fail. An
            // ASSERT, because the next line reads the first entry.
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_TRUE(script.shown()[0].text.startsWith(c.told)) << script.shown()[0].text.toStdString();
        }
        // Still empty, so the failed writes were told to the user and did not go through the fatal
        // reporter.
        EXPECT_EQ(lastReport.procedure, QString());
        for (const QString& written : c.written)
            EXPECT_TRUE(QFileInfo(settings + written).isFile()) << written.toStdString();
        // Takes the write permission for others away again, so that the folder is not left open to
        // them after the case.
        QFile::setPermissions(settings, QFile::Permissions(0x7700));
    }
}

} // namespace
} // namespace modListView_test
