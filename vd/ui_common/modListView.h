// The column arrangement of the program's two large grids, the market grid
// "lstMarket" and the holdings grid "lstPV", kept in three tables: table 0
// for the market grid, table 1 for the holdings grid while the portfolio view
// shows it in a quarter of the window (layout styles 6 to 8), table 2 while
// it spans the whole width (styles 0, 4 and 5). The tables come from the
// column files list_0.vd_ to list_2.vd_ in the settings folder, or from
// built-in defaults, and are written back at the shut-down save.
//
// Also the helpers most lists use: fitting the first column to the list's
// width, and opening and closing the groups of a list with heading rows.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace platform::grid {
class Grid;
}

namespace vd {

// One column of a grid: 8 bytes in a column file, little-endian, no gaps.
struct ListColumnRecord {
    std::int32_t Width = 0;   // offset 0: pixels; 0 leaves the grid's width
    std::int16_t Visible = 0; // offset 4: -1 shown, 0 hidden
    std::int16_t Order = 0;   // offset 6: display position from 1; 0 leaves the grid's position

    bool operator==(const ListColumnRecord&) const = default;
};

namespace modListView {

constexpr int kRecordLength = 8;
constexpr int kTableCount = 3;
constexpr int kMarketColumns = 15;
constexpr int kHoldingsColumns = 43;
// The width every icon column (Alerts, Notes) is stored with.
constexpr std::int32_t kIconColumnWidth = 22;
// What the first column leaves for the vertical scroll bar when rows overflow.
constexpr int kScrollBarAllowance = 26;

// The three tables; record n of a table (from 1) is element n - 1.
struct ColumnTables {
    std::array<std::vector<ListColumnRecord>, kTableCount> Tables;
    // For each file that stood at its name but could not be read at the
    // start (a link, a folder, a fifo, no right to read it), the errno of
    // the read; 0 for the others. Such a file is left as it is: the save
    // does not write over it.
    std::array<int, kTableCount> UnreadErrors{};
    void reset() { *this = ColumnTables{}; }
};
// Held by the common dialogs' context (vd::commonDialogs().ColumnTables).
ColumnTables& columnTables();
// Record `column` (from 1) of table `table`.
ListColumnRecord& record(int table, int column);

// "<SettingsPath>list_<table>.vd_".
QString columnFilePath(int table);
QByteArray encodeRecord(const ListColumnRecord& record);
ListColumnRecord decodeRecord(const QByteArray& bytes);

// Sizes the tables (15, 43, 43 zero records), then loads the three files
// when all exist, or else takes the defaults. A file that holds fewer
// records than its table is damaged: the defaults are taken and the
// exception list says so. A file that stands at its name but cannot be
// read is told once and left as it is; the defaults are taken.
void LISTVIEW_Startup();
// The built-in arrangement of the three tables; writes no file.
void LISTVIEW_CreateDefaultData();
// Reads each table from its file; a missing file leaves its table as it is.
// Returns the paths of the files that hold fewer records than their tables
// or cannot be read.
QStringList LISTVIEW_Load();
// Reads the grids back into their tables (the holdings grid only while the
// portfolio view shows it), then writes the three files; a file the start
// could not read is not written over, and the user is told so.
void LISTVIEW_Save();

// Applies table `table` to `grid`: visibility always, width and position
// when not 0, column after column, painted once.
void LISTVIEW_Config(platform::grid::Grid& grid, std::int16_t table);
// Stores `grid`'s visibility, width and position of every column in table
// `table`; the icon columns are stored with width 22.
void LISTVIEW_UpdateArray(platform::grid::Grid& grid, std::int16_t table);
// Makes the first column as wide as the list, less 26 pixels when the rows
// (and the header) need more height than the list has. Ignores every error.
void LISTVIEW_FitFirstColumn(platform::grid::Grid& grid);
// The most rows a grid with group headings holds: the walk of ListView_Control
// counts its rows in 16 bits.
inline constexpr int kMostGroupedRows = 32'767;
// For a group heading (indent 4 in `column`): swaps its icon (1 and 2) and,
// when member rows (indent 16) follow, shows or hides them up to the next
// heading; returns "". For any other row returns "Body" and changes nothing.
QString ListView_Control(std::int32_t row, platform::grid::Grid& grid, std::int16_t icon, std::int16_t column);
// 1 gives 2, 2 gives 1, anything else itself.
std::int16_t ListView_DetermineIcon(std::int16_t icon);

} // namespace modListView
} // namespace vd
