#include "vd/ui_common/modListView.h"

#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/common_dialogs_context.h"

#include <QApplication>
#include <QFileInfo>
#include <QList>
#include <QWidget>

#include <cerrno>
#include <cmath>

namespace vd::modListView {

namespace {

using platform::grid::Grid;

constexpr std::array<int, kTableCount> kTableSizes{kMarketColumns, kHoldingsColumns, kHoldingsColumns};

// Indents that mark group headings and their member rows.
constexpr int kHeadingIndent = 4;
constexpr int kMemberIndent = 16;

// A column shown by default: its index, position and width.
struct ShownColumn {
    int column;
    std::int16_t order;
    std::int32_t width;
};

// Market grid: Symbol, Name, Last Update, Price, Open, High, Low, Change,
// Change%, Volume, Alerts, Notes; Type, Sector and Sub Sector hidden.
constexpr ShownColumn kMarketDefaults[] = {
    {1, 1, 0}, {2, 3, 0}, {3, 6, 0},   {4, 7, 0},   {5, 5, 0},   {6, 4, 0},
    {7, 8, 0}, {8, 9, 0}, {9, 10, 0}, {10, 11, 22}, {11, 12, 22}, {12, 2, 0},
};
// Narrow holdings grid: Symbol, Quantity, Current, Avg Purchase,
// Composition(%), Return(%), Alerts, Notes.
constexpr ShownColumn kNarrowHoldingsDefaults[] = {
    {1, 1, 0}, {2, 2, 0}, {4, 3, 0}, {5, 4, 0}, {7, 5, 0}, {8, 6, 0}, {9, 7, 22}, {10, 8, 22},
};
// Wide holdings grid: Symbol, Name, Last Update, Quantity, Current, Avg
// Purchase, Composition(%), Return, Return(%), Alerts, Notes.
constexpr ShownColumn kWideHoldingsDefaults[] = {
    {1, 1, 0}, {2, 4, 0}, {3, 3, 0}, {4, 5, 0}, {5, 6, 0},  {7, 7, 0},
    {8, 9, 0}, {9, 10, 22}, {10, 11, 22}, {16, 2, 0}, {42, 8, 0},
};

void checkTable(int table)
{
    if (table < 0 || table >= kTableCount)
        VD_FAIL(QStringLiteral("Subscript out of range: column table %1").arg(table));
}

template <std::size_t N>
void storeDefaults(int table, const ShownColumn (&shown)[N])
{
    for (const ShownColumn& column : shown)
        record(table, column.column) = ListColumnRecord{column.width, -1, column.order};
}

bool isIconColumn(const Grid& grid, int column)
{
    if (grid.Name() == QLatin1String("lstMarket"))
        return column == 10 || column == 11;
    return column == 9 || column == 10;
}

// A grid of a view, found by the names of the form and of its control; null
// when that view is not loaded.
Grid* viewGrid(const QString& form, const QString& grid)
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets)
        if (widget->objectName() == form)
            if (auto* found = widget->findChild<Grid*>(grid))
                return found;
    return nullptr;
}

void readGridsBack()
{
    const int style = core().ViewLayoutStyle[1];
    if (Grid* holdings = viewGrid(QStringLiteral("VIEW_frmPortfolio"), QStringLiteral("lstPV"))) {
        if (style == 0 || style == 4 || style == 5)
            LISTVIEW_UpdateArray(*holdings, 2);
        else if (style == 6 || style == 7 || style == 8)
            LISTVIEW_UpdateArray(*holdings, 1);
    }
    if (Grid* market = viewGrid(QStringLiteral("VIEW_frmMarket"), QStringLiteral("lstMarket")))
        LISTVIEW_UpdateArray(*market, 0);
}

// What a column file that is not written costs.
const QString kArrangementNotKept = QStringLiteral("The arrangement of the list's columns is not kept.");

// Tells once of each column file that stands at its name but cannot be read
// as a file of records, and notes it, so that the save leaves it as it is.
void noteUnreadableFiles()
{
    for (int table = 0; table < kTableCount; ++table) {
        const QString path = columnFilePath(table);
        QList<QByteArray> records;
        // A file past what any reader takes is damaged, not unreadable.
        const bool read = readAllRecords(path, kRecordLength, records) || errno == EFBIG;
        const int error = errno;
        columnTables().UnreadErrors[static_cast<std::size_t>(table)] = read ? 0 : error;
        if (!read)
            damaged_file::reportUnopened(path, error,
                                         QStringLiteral("The default arrangement of the list's columns is used, "
                                                        "and the file is not written over in this run."));
    }
}

QByteArray encodeTable(int table)
{
    QByteArray bytes;
    for (const ListColumnRecord& entry : columnTables().Tables[static_cast<std::size_t>(table)])
        bytes += encodeRecord(entry);
    return bytes;
}

} // namespace

ColumnTables& columnTables() { return commonDialogs().ColumnTables; }

ListColumnRecord& record(int table, int column)
{
    checkTable(table);
    auto& entries = columnTables().Tables[static_cast<std::size_t>(table)];
    if (column < 1 || column > static_cast<int>(entries.size()))
        VD_FAIL(QStringLiteral("Subscript out of range: column %1 of table %2").arg(column).arg(table));
    return entries[static_cast<std::size_t>(column - 1)];
}

QString columnFilePath(int table)
{
    return vd::core().SettingsPath + QStringLiteral("list_") + QString::number(table) + QStringLiteral(".vd_");
}


QByteArray encodeRecord(const ListColumnRecord& entry)
{
    RecordWriter writer(kRecordLength);
    writer.putInt32(0, entry.Width);
    writer.putInt16(4, entry.Visible);
    writer.putInt16(6, entry.Order);
    return writer.bytes();
}

ListColumnRecord decodeRecord(const QByteArray& bytes)
{
    const RecordReader reader(bytes);
    return ListColumnRecord{reader.int32At(0), reader.int16At(4), reader.int16At(6)};
}

void LISTVIEW_Startup()
{
    vd::guarded("modListView", "LISTVIEW_Startup", [] {
        for (int table = 0; table < kTableCount; ++table)
            columnTables().Tables[static_cast<std::size_t>(table)].assign(
                static_cast<std::size_t>(kTableSizes[static_cast<std::size_t>(table)]), ListColumnRecord{});
        noteUnreadableFiles();
        bool allFiles = true;
        for (int table = 0; table < kTableCount; ++table)
            allFiles = allFiles && modFileManip::FileExists(columnFilePath(table))
                       && columnTables().UnreadErrors[static_cast<std::size_t>(table)] == 0;
        if (!allFiles) {
            LISTVIEW_CreateDefaultData();
            return;
        }
        const QStringList damaged = LISTVIEW_Load();
        if (damaged.isEmpty())
            return;
        LISTVIEW_CreateDefaultData();
        for (const QString& path : damaged)
            CD_frmExceptionHandler::EXCEPTION_Add(
                QStringLiteral("%1 The column arrangement file %2 is damaged; the default column arrangement is used.")
                    .arg(QLatin1String(exception_tag::kDataError), QFileInfo(path).fileName()));
    });
}

void LISTVIEW_CreateDefaultData()
{
    vd::guarded("modListView", "LISTVIEW_CreateDefaultData", [] {
        for (auto& table : columnTables().Tables)
            std::fill(table.begin(), table.end(), ListColumnRecord{});
        storeDefaults(0, kMarketDefaults);
        storeDefaults(1, kNarrowHoldingsDefaults);
        storeDefaults(2, kWideHoldingsDefaults);
    });
}

QStringList LISTVIEW_Load()
{
    return vd::guarded("modListView", "LISTVIEW_Load", [] {
        QStringList damaged;
        for (int table = 0; table < kTableCount; ++table) {
            const QString path = columnFilePath(table);
            if (!modFileManip::FileExists(path))
                continue;
            QList<QByteArray> records;
            // A file that cannot be read, or holds more records than any
            // reader takes, is damaged as a short one is.
            if (!readAllRecords(path, kRecordLength, records)) {
                damaged << path;
                continue;
            }
            auto& entries = columnTables().Tables[static_cast<std::size_t>(table)];
            if (records.size() < static_cast<qsizetype>(entries.size()))
                damaged << path;
            for (qsizetype n = 0; n < records.size() && n < static_cast<qsizetype>(entries.size()); ++n)
                entries[static_cast<std::size_t>(n)] = decodeRecord(records[n]);
        }
        return damaged;
    });
}

void LISTVIEW_Save()
{
    vd::guarded("modListView", "LISTVIEW_Save", [] {
        readGridsBack();
        // A file that cannot be written (a folder at its name), or that the
        // start could not read and so is not written over, costs its list's
        // arrangement and nothing else: it is told at each save, and the
        // other lists and the rest of the save go on. A folder that refuses
        // all three is told once.
        QStringList told;
        for (int table = 0; table < kTableCount; ++table) {
            const QString path = columnFilePath(table);
            try {
                if (const int unread = columnTables().UnreadErrors[static_cast<std::size_t>(table)]; unread != 0)
                    failWriting(path, unread, kArrangementNotKept);
                if (!rewriteFileAtomically(path, encodeTable(table)))
                    failWriting(path, errno, kArrangementNotKept);
            } catch (const UnusablePlace& place) {
                if (!told.contains(place.text()))
                    tellUnusablePlace(place);
                told << place.text();
            }
        }
    });
}

void LISTVIEW_Config(Grid& grid, std::int16_t table)
{
    vd::guarded("modListView", "LISTVIEW_Config", [&] {
        checkTable(table);
        const auto& entries = columnTables().Tables[static_cast<std::size_t>(table)];
        grid.setRedraw(false);
        for (int column = 1; column <= static_cast<int>(entries.size()); ++column) {
            const ListColumnRecord& entry = entries[static_cast<std::size_t>(column - 1)];
            grid.setColumnVisible(column, entry.Visible != 0);
            if (entry.Width != 0)
                grid.setColumnWidth(column, entry.Width);
            if (entry.Order != 0)
                grid.setColumnOrder(column, entry.Order);
        }
        grid.setRedraw(true);
    });
}

void LISTVIEW_UpdateArray(Grid& grid, std::int16_t table)
{
    vd::guarded("modListView", "LISTVIEW_UpdateArray", [&] {
        checkTable(table);
        for (int column = 1; column <= grid.Columns(); ++column) {
            ListColumnRecord& entry = record(table, column);
            entry.Visible = grid.ColumnVisible(column) ? -1 : 0;
            entry.Width = isIconColumn(grid, column) ? kIconColumnWidth : grid.ColumnWidth(column);
            entry.Order = static_cast<std::int16_t>(grid.ColumnOrder(column));
        }
    });
}

void LISTVIEW_FitFirstColumn(Grid& grid)
{
    if (grid.Columns() < 1)
        return;
    double width = grid.width();
    if (grid.Rows() > 0) {
        // The extra row stands for the header.
        const double needed = (grid.Rows() + 1.0) * grid.RowHeight(1);
        if (needed > grid.height())
            width -= kScrollBarAllowance;
    }
    grid.setColumnWidth(1, static_cast<int>(std::lround(width)));
}

QString ListView_Control(std::int32_t row, Grid& grid, std::int16_t icon, std::int16_t column)
{
    return vd::guarded("modListView", "ListView_Control", [&]() -> QString {
        if (grid.CellIndent(row, column) != kHeadingIndent)
            return QStringLiteral("Body");
        grid.setCellIcon(row, column, ListView_DetermineIcon(icon));
        if (grid.Rows() != row && grid.CellIndent(row + 1, column) == kMemberIndent) {
            const bool show = !grid.RowVisible(row + 1);
            const Grid::RowBatch batch(grid);
            for (int member = row + 1; member <= grid.Rows(); ++member) {
                if (grid.CellIndent(member, column) == kHeadingIndent)
                    break;
                grid.setRowVisible(member, show);
            }
        }
        return QString();
    });
}

std::int16_t ListView_DetermineIcon(std::int16_t icon)
{
    if (icon == 1)
        return 2;
    if (icon == 2)
        return 1;
    return icon;
}

} // namespace vd::modListView
