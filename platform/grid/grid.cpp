/*
 * Keeps columns, rows and cells in its own vectors and shows them through a Qt model and table
 * view. Callers count rows and columns from 1, with 0 for none; the model and view count from 0.
 * Outside a batch, each insertion or removal is announced to the model before and after the
 * vectors change. Inside a RowBatch the first such row change opens one model reset, and the end
 * of the outermost batch closes it and restores heights, hiding and selection. m_syncing is set
 * while the grid itself adjusts the header or ends a batch, so that the view's signals are not
 * taken for the user's actions.
 */
#include "platform/grid/grid.h"

#include "platform/grid/control_drag.h"
#include "platform/grid/grid_view_p.h"

#include <QHeaderView>
#include <QStyle>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform::grid {

// Red is in the lowest byte: 0x0000FF gives red and 0xFF0000 gives blue. A negative value gives an
// invalid colour.
QColor colorFromRef(std::int32_t value)
{
    if (value < 0)
        return {};
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

Grid::Grid(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    m_model = new GridModel(*this, this);
    m_view = new GridView(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(*this, m_view));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setDragEnabled(false);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setTabKeyNavigation(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* rowsHeader = m_view->verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Lets rows be as low as 1 pixel, the least that setRowHeight and setDefaultRowHeight allow;
    // the style's own minimum would be larger.
    rowsHeader->setMinimumSectionSize(1);
    rowsHeader->setDefaultSectionSize(m_defaultRowHeight);

    QHeaderView* columnsHeader = m_view->horizontalHeader();
    columnsHeader->setSectionsMovable(true);
    columnsHeader->setSectionsClickable(true);
    columnsHeader->setHighlightSections(false);
    columnsHeader->setStretchLastSection(false);
    columnsHeader->setMinimumSectionSize(4);
    columnsHeader->setDefaultSectionSize(kDefaultColumnWidth);

    // These connections belong to the selection model that setModel() created, so they must come
    // after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onViewSelectionChanged(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // When nothing is current the last column is kept, and selectRowInView uses it for
                // the next selection.
                if (current.isValid())
                    m_selectedCol = current.column() + 1;
            });
    connect(columnsHeader, &QHeaderView::sectionClicked, this, [this](int logical) { emit ColumnClick(logical + 1); });
    connect(columnsHeader, &QHeaderView::sectionResized, this,
            [this](int logical, int, int newSize) { onSectionResized(logical, newSize); });
    connect(columnsHeader, &QHeaderView::sectionMoved, this, [this] { onSectionMoved(); });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit DblClick(index.row() + 1, index.column() + 1); });

    setBackColor(m_backColor);
    setForeColor(m_foreColor);
    // The grid is a drop target itself: another grid dropped on it arrives as the DragDrop signal,
    // with the position in twips.
    setDropTarget(*this, [this](Grid& source, QPoint twips) { emit DragDrop(&source, twips.x(), twips.y()); });
}

Grid::~Grid()
{
    // The view asks the model for headers and cells while it goes; it must go
    // while the rows and columns still exist.
    delete m_view;
    m_view = nullptr;
}

QTableView* Grid::view() const { return m_view; }

void Grid::setImageList(const ImageList* list)
{
    m_imageList = list;
    if (Columns() > 0)
        m_model->headersChanged();
    m_view->viewport()->update();
}

// --- Look ----------------------------------------------------------------------------

bool Grid::HeaderVisible() const { return !m_view->horizontalHeader()->isHidden(); }

void Grid::setHeaderVisible(bool visible) { m_view->horizontalHeader()->setVisible(visible); }

void Grid::setGridLines(bool shown) { m_view->setShowGrid(shown); }

void Grid::setBackColor(const QColor& colour)
{
    m_backColor = colour;
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    m_view->setPalette(palette);
}

void Grid::setForeColor(const QColor& colour)
{
    m_foreColor = colour;
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Text, colour);
    m_view->setPalette(palette);
}

void Grid::setHighlightColors(const QColor& back, const QColor& fore)
{
    m_highlightBack = back;
    m_highlightFore = fore;
    m_view->viewport()->update();
}

void Grid::setDefaultRowHeight(int pixels)
{
    m_defaultRowHeight = std::max(1, pixels);
    m_view->verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    // Sets every row again, so that rows with a height of their own keep it under the new default.
    applyAllRowStates();
}

// --- Columns ---------------------------------------------------------------------------

int Grid::indexOfKey(const QString& key) const
{
    // Turns the 0 that ColumnIndex gives for an unknown key into an exception, for callers that
    // cannot go on without the column.
    const int index = ColumnIndex(key);
    if (index == 0)
        throw std::out_of_range("Invalid key: no column \"" + key.toStdString() + "\" in grid " +
                                objectName().toStdString());
    return index;
}

void Grid::checkColumn(int column) const
{
    if (column < 1 || column > Columns())
        throw std::out_of_range("Invalid column " + std::to_string(column) + " in grid " + objectName().toStdString());
}

void Grid::checkRow(int row) const
{
    if (row < 1 || row > Rows())
        throw std::out_of_range("Invalid row " + std::to_string(row) + " in grid " + objectName().toStdString());
}

int Grid::AddColumn(const QString& key, const QString& header, int alignment, int headerIcon, int width, bool visible)
{
    // Checked before anything changes: a batch may hold a model reset open, and a column insertion
    // cannot be announced inside it.
    refuseColumnChangeInBatch();
    const int column = Columns() + 1;
    m_model->startInsertColumns(column - 1, column - 1);
    int lastNumber = 0;
    // One above the highest number, not the number of columns: after columns numbered 1 and 5 the
    // new one gets 6, so arrangeColumns still puts it last.
    for (const Column& existing : m_columns)
        lastNumber = std::max(lastNumber, existing.orderNumber);
    m_columns.push_back(
        Column{key, header, alignment, headerIcon, width > 0 ? width : kDefaultColumnWidth, true, lastNumber + 1});
    // Every row holds one cell for each column. The new cells must be there before the insertion
    // is finished, because the view may ask for them from then on.
    for (GridRow& row : m_rows)
        row.cells.emplace_back();
    m_model->finishInsertColumns();
    {
        QScopedValueRollback guard(m_syncing, true);
        m_view->horizontalHeader()->resizeSection(column - 1, m_columns.back().width);
    }
    // The column was stored as visible; this records the wanted state and hides the section if
    // need be.
    setColumnVisible(column, visible);
    return column;
}

int Grid::ColumnIndex(const QString& key) const
{
    // Keys are compared exactly, case included, and of two columns with the same key the first is
    // found.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].key == key)
            return static_cast<int>(i) + 1;
    return 0;
}

QString Grid::ColumnKey(int column) const
{
    checkColumn(column);
    return m_columns[static_cast<std::size_t>(column - 1)].key;
}

QString Grid::ColumnHeader(int column) const
{
    checkColumn(column);
    return m_columns[static_cast<std::size_t>(column - 1)].header;
}

bool Grid::ColumnVisible(int column) const
{
    checkColumn(column);
    return m_columns[static_cast<std::size_t>(column - 1)].visible;
}

void Grid::setColumnVisible(int column, bool visible)
{
    checkColumn(column);
    Column& entry = m_columns[static_cast<std::size_t>(column - 1)];
    entry.visible = visible;
    QScopedValueRollback guard(m_syncing, true);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionHidden(column - 1, !visible);
    // The width may have changed while the column was hidden, since setColumnWidth then only
    // stores it; the header gets it now.
    if (visible)
        header->resizeSection(column - 1, entry.width);
}

int Grid::ColumnWidth(int column) const
{
    checkColumn(column);
    return m_columns[static_cast<std::size_t>(column - 1)].width;
}

void Grid::setColumnWidth(int column, int pixels)
{
    checkColumn(column);
    Column& entry = m_columns[static_cast<std::size_t>(column - 1)];
    entry.width = std::max(0, pixels);
    QScopedValueRollback guard(m_syncing, true);
    if (entry.visible)
        m_view->horizontalHeader()->resizeSection(column - 1, entry.width);
}

int Grid::ColumnOrder(int column) const
{
    checkColumn(column);
    return m_view->horizontalHeader()->visualIndex(column - 1) + 1;
}

void Grid::setColumnOrder(int column, int position)
{
    checkColumn(column);
    // Only this column's number changes, the others are not shifted, and equal numbers stand in
    // index order. With columns numbered 1, 2, 3, giving column 3 the position 1 makes the numbers
    // 1, 2, 1 and the order 1, 3, 2, so ColumnOrder(3) then returns 2.
    m_columns[static_cast<std::size_t>(column - 1)].orderNumber = position;
    arrangeColumns();
}

void Grid::arrangeColumns()
{
    std::vector<int> arrangement(m_columns.size());
    std::iota(arrangement.begin(), arrangement.end(), 0);
    std::stable_sort(arrangement.begin(), arrangement.end(), [this](int a, int b) {
        return m_columns[static_cast<std::size_t>(a)].orderNumber < m_columns[static_cast<std::size_t>(b)].orderNumber;
    });
    QScopedValueRollback guard(m_syncing, true);
    QHeaderView* header = m_view->horizontalHeader();
    // Fills the places from the left. Each move shifts the sections in between, so the current
    // place is looked up anew every time; places already filled stay as they are.
    for (int position = 0; position < static_cast<int>(arrangement.size()); ++position) {
        const int from = header->visualIndex(arrangement[static_cast<std::size_t>(position)]);
        if (from != position)
            header->moveSection(from, position);
    }
}

void Grid::onSectionMoved()
{
    // Moves made by arrangeColumns must not be numbered by place, or they would overwrite the
    // order numbers the program set.
    if (m_syncing)
        return;
    // The user dragged a column: every column is numbered by where it now stands.
    QHeaderView* header = m_view->horizontalHeader();
    for (int logical = 0; logical < Columns(); ++logical)
        m_columns[static_cast<std::size_t>(logical)].orderNumber = header->visualIndex(logical) + 1;
}

void Grid::onSectionResized(int logical, int newSize)
{
    if (m_syncing || logical < 0 || logical >= Columns())
        return;
    Column& entry = m_columns[static_cast<std::size_t>(logical)];
    // Hiding a column reports a width of 0; the column keeps its own.
    if (entry.visible && newSize > 0)
        entry.width = newSize;
}

// --- Rows ------------------------------------------------------------------------------

void Grid::AddRow(int before)
{
    int position = Rows(); // 0-based place of the new row
    // 0 appends. With three rows, before = 2 gives position 1, and the old row 2 becomes row 3.
    if (before != 0) {
        checkRow(before);
        position = before - 1;
    }
    GridRow row;
    row.cells.resize(m_columns.size());
    // The id stays with the row while its number changes, which is how a batch finds the selected
    // row again.
    row.id = m_nextRowId++;
    if (batching()) {
        // The reset must be open before the rows change, as the model has to announce it while the
        // old rows still stand. Height and hiding follow at the batch's end.
        openBatchReset();
        m_rows.insert(m_rows.begin() + position, std::move(row));
        return;
    }
    m_model->startInsertRows(position, position);
    m_rows.insert(m_rows.begin() + position, std::move(row));
    m_model->finishInsertRows();
    applyRowState(position + 1);
}

void Grid::RemoveRow(int row)
{
    checkRow(row);
    if (batching()) {
        openBatchReset();
        m_rows.erase(m_rows.begin() + (row - 1));
        return;
    }
    m_model->startRemoveRows(row - 1, row - 1);
    m_rows.erase(m_rows.begin() + (row - 1));
    m_model->finishRemoveRows();
}

void Grid::Clear(bool removeColumns)
{
    // Rows may be cleared inside a batch, columns may not; refusing first leaves the grid
    // untouched.
    if (removeColumns)
        refuseColumnChangeInBatch();
    if (batching())
        openBatchReset();
    else
        m_model->startReset();
    m_rows.clear();
    // The selected row is gone, so the end of a batch has nothing to select again.
    m_batch.selectedId = 0;
    if (removeColumns)
        m_columns.clear();
    if (!batching())
        m_model->finishReset();
    m_selectedCol = 0;
}

void Grid::putRowsBack(std::vector<GridRow> rows)
{
    // Makes the exchange one reset, closed when this object goes; inside an outer batch it only
    // joins that one. The rows must have a cell for each present column, since cellAt checks only
    // the column number. The selection comes back if a row with the same id is among them.
    const RowBatch batch(*this);
    openBatchReset();
    m_rows = std::move(rows);
}

int Grid::RowHeight(int row) const
{
    checkRow(row);
    // A height of 0 means that the row has none of its own and follows the default.
    const int height = m_rows[static_cast<std::size_t>(row - 1)].height;
    return height > 0 ? height : m_defaultRowHeight;
}

void Grid::setRowHeight(int row, int pixels)
{
    checkRow(row);
    m_rows[static_cast<std::size_t>(row - 1)].height = std::max(1, pixels);
    applyRowState(row);
}

bool Grid::RowVisible(int row) const
{
    checkRow(row);
    return m_rows[static_cast<std::size_t>(row - 1)].visible;
}

void Grid::setRowVisible(int row, bool visible)
{
    checkRow(row);
    m_rows[static_cast<std::size_t>(row - 1)].visible = visible;
    applyRowState(row);
}

void Grid::applyRowState(int row)
{
    // During a batch the view may not know the present rows yet, so the change is only noted;
    // endRowBatch then applies the states of all rows.
    if (batching()) {
        m_batch.statesChanged = true;
        return;
    }
    const GridRow& data = m_rows[static_cast<std::size_t>(row - 1)];
    m_view->setRowHeight(row - 1, data.height > 0 ? data.height : m_defaultRowHeight);
    m_view->setRowHidden(row - 1, !data.visible);
}

void Grid::applyAllRowStates()
{
    // A row header that repaints finds every section's place after each
    // change, a walk over all rows; it repaints once when all are set.
    QHeaderView* rowsHeader = m_view->verticalHeader();
    // This attribute tells whether updates were switched off on the header itself. The plain
    // disabled state would also be set when setRedraw(false) stopped the whole grid, and the
    // header would then stay off after redrawing resumed.
    const bool heldBefore = rowsHeader->testAttribute(Qt::WA_ForceUpdatesDisabled);
    rowsHeader->setUpdatesEnabled(false);
    for (int row = 1; row <= Rows(); ++row)
        applyRowState(row);
    if (!heldBefore)
        rowsHeader->setUpdatesEnabled(true);
}

// --- Batches of row changes --------------------------------------------------------------

Grid::RowBatch::RowBatch(Grid& grid) : m_grid(grid)
{
    // Only the outermost batch remembers the selection. It keeps the row's id, because row numbers
    // may shift before the end; no reset is open yet, so SelectedRow() still asks the view.
    if (m_grid.m_batch.depth++ == 0) {
        const int selected = m_grid.SelectedRow();
        m_grid.m_batch.selectedId = selected ? m_grid.m_rows[static_cast<std::size_t>(selected - 1)].id : 0;
    }
}

Grid::RowBatch::~RowBatch()
{
    if (--m_grid.m_batch.depth == 0)
        m_grid.endRowBatch();
}

void Grid::refuseColumnChangeInBatch() const
{
    if (batching())
        throw std::logic_error("Columns cannot change in a row batch of grid " + objectName().toStdString());
}

void Grid::openBatchReset()
{
    // Later changes in the batch join the reset already open.
    if (m_batch.resetOpen)
        return;
    m_batch.resetOpen = true;
    m_model->startReset();
}

void Grid::endRowBatch()
{
    // The batch state is cleared first, so that SelectedRow() asks the view again and no longer
    // sees an open reset while the view catches up.
    const Batch batch = std::exchange(m_batch, Batch{});
    QScopedValueRollback guard(m_syncing, true);
    // The order matters: the view must learn the new rows before their heights and hiding can be
    // set, and the selection comes last because the reset drops it.
    if (batch.resetOpen)
        m_model->finishReset();
    if (batch.resetOpen || batch.statesChanged)
        applyAllRowStates();
    // A reset makes the view read all cells again, so changed cells are announced only without
    // one, as a single range over all rows.
    if (batch.cellsChanged && !batch.resetOpen && Rows() > 0 && Columns() > 0)
        m_model->rowsChanged(0, Rows() - 1);
    // If the selected row was removed in the batch, rowOfId gives 0 and the selection is cleared.
    if (batch.resetOpen && batch.selectedId != 0)
        selectRowInView(rowOfId(batch.selectedId));
}

int Grid::rowOfId(std::uint64_t id) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].id == id)
            return static_cast<int>(row) + 1;
    return 0;
}

// --- Cells -----------------------------------------------------------------------------

const GridCell& Grid::cellAt(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(column - 1)];
}

GridCell& Grid::writableCell(int row, int column)
{
    // The column is checked before a row may be added, so a wrong column does not leave an empty
    // row behind.
    checkColumn(column);
    // Writing just below the last row appends one: with three rows, row 4 is created and row 5
    // throws.
    if (row == Rows() + 1)
        AddRow();
    checkRow(row);
    return m_rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(column - 1)];
}

void Grid::cellChanged(int row, int column)
{
    // In a batch one flag stands for all changed cells, however many there are.
    if (batching())
        m_batch.cellsChanged = true;
    else
        m_model->cellChanged(row, column);
}

QString Grid::CellText(int row, int column) const { return cellText(cellAt(row, column).value); }

QVariant Grid::CellValue(int row, int column) const { return cellAt(row, column).value; }

void Grid::setCellText(int row, int column, const QVariant& value)
{
    writableCell(row, column).value = value;
    cellChanged(row, column);
}

int Grid::CellIcon(int row, int column) const { return cellAt(row, column).icon; }

void Grid::setCellIcon(int row, int column, int icon)
{
    writableCell(row, column).icon = icon;
    cellChanged(row, column);
}

int Grid::CellIndent(int row, int column) const { return cellAt(row, column).indent; }

void Grid::setCellIndent(int row, int column, int pixels)
{
    writableCell(row, column).indent = pixels;
    cellChanged(row, column);
}

std::int32_t Grid::CellItemData(int row, int column) const { return cellAt(row, column).itemData; }

void Grid::setCellItemData(int row, int column, std::int32_t data)
{
    writableCell(row, column).itemData = data;
    cellChanged(row, column);
}

int Grid::CellTextFormat(int row, int column) const { return cellAt(row, column).format; }

void Grid::setCellTextFormat(int row, int column, int format)
{
    writableCell(row, column).format = format;
    cellChanged(row, column);
}

QColor Grid::CellBackColor(int row, int column) const { return cellAt(row, column).backColor; }

void Grid::setCellBackColor(int row, int column, const QColor& colour)
{
    writableCell(row, column).backColor = colour;
    cellChanged(row, column);
}

QColor Grid::CellForeColor(int row, int column) const { return cellAt(row, column).foreColor; }

void Grid::setCellForeColor(int row, int column, const QColor& colour)
{
    writableCell(row, column).foreColor = colour;
    cellChanged(row, column);
}

QFont Grid::CellFont(int row, int column) const
{
    const GridCell& cell = cellAt(row, column);
    return cell.font ? *cell.font : m_view->font();
}

void Grid::setCellFont(int row, int column, const QFont& font)
{
    writableCell(row, column).font = font;
    cellChanged(row, column);
}

void Grid::CellDetails(int row, int column, const QVariant& text, int format, int icon, const QColor& backColor,
                       const QColor& foreColor, const QFont* font, int indent, std::int32_t itemData)
{
    // The reference holds only until rows or columns change, so nothing here may add or remove
    // any. All fields are set before the view is told once.
    GridCell& cell = writableCell(row, column);
    cell.value = text;
    cell.format = format;
    cell.icon = icon;
    cell.backColor = backColor;
    cell.foreColor = foreColor;
    // A null font removes the cell's own font, and CellFont then falls back to the view's.
    cell.font = font ? std::optional<QFont>(*font) : std::nullopt;
    cell.indent = indent;
    cell.itemData = itemData;
    cellChanged(row, column);
}

// Fits the column to its heading or to a typical text, whichever is wider, without looking at the
// cells. With a header margin of 4, a heading of 50 pixels needs 58; if the typical text with its
// margins needs 84, the column becomes 84 wide. A negative header icon means none.
void Grid::FitColumnWidth(int column, const QString& typical, bool withIcon)
{
    checkColumn(column);
    const Column& entry = m_columns[static_cast<std::size_t>(column - 1)];
    const QHeaderView& header = *m_view->horizontalHeader();
    const int headerMargin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int headerWidth = QFontMetrics(header.font()).horizontalAdvance(entry.header) + 2 * headerMargin;
    if (entry.headerIcon >= 0)
        headerWidth += header.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &header) + headerMargin;
    int cellWidth = QFontMetrics(m_view->font()).horizontalAdvance(typical) + 2 * kCellMargin;
    // Without an image list, room is kept for an icon of the default small size.
    if (withIcon)
        cellWidth += (m_imageList ? m_imageList->imageSize().width() : kSmallIconSize) + kIconGap;
    setColumnWidth(column, std::max(headerWidth, cellWidth));
}

int Grid::EvaluateTextWidth(int row, int column) const
{
    return QFontMetrics(CellFont(row, column)).horizontalAdvance(CellText(row, column));
}

int Grid::CellNeededWidth(int row, int column) const
{
    const GridCell& cell = cellAt(row, column);
    // Measures the cell as it is, in its own font and with its indent. An icon counts only if the
    // image list really has a picture for it.
    int needed = EvaluateTextWidth(row, column) + 2 * kCellMargin + cell.indent;
    if (cell.icon >= 0 && m_imageList && !m_imageList->picture(cell.icon).isNull())
        needed += m_imageList->imageSize().width() + kIconGap;
    return needed;
}

// --- Selection -------------------------------------------------------------------------

int Grid::SelectedRow() const
{
    // While a reset is open the view does not match the rows, so the remembered id answers, and
    // the result is the row's present number.
    if (m_batch.resetOpen)
        return rowOfId(m_batch.selectedId);
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void Grid::setSelectedRow(int row)
{
    if (row != 0)
        checkRow(row);
    // With a reset open the choice is only remembered, and endRowBatch brings it to the view.
    if (m_batch.resetOpen)
        m_batch.selectedId = row ? m_rows[static_cast<std::size_t>(row - 1)].id : 0;
    else
        selectRowInView(row);
}

void Grid::selectRowInView(int row)
{
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row == 0) {
        selection->clearSelection();
        return;
    }
    // Keeps the current cell in the column last used, or takes the first column when there is none
    // or it no longer exists.
    const int column = m_selectedCol > 0 && m_selectedCol <= Columns() ? m_selectedCol - 1 : 0;
    selection->setCurrentIndex(m_model->index(row - 1, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Grid::onViewSelectionChanged()
{
    // Silent while a batch ends, so putting the selection back on its row does not look like a new
    // choice.
    if (!m_syncing)
        emit SelectionChange(SelectedRow(), m_selectedCol);
}

// --- Sorting ---------------------------------------------------------------------------

void Grid::Sort()
{
    // The view takes the new order at the batch's end, the selection kept on its row.
    RowBatch batch(*this);
    // sortRows gets just the rows and the keys and cannot tell the model, so the reset must be
    // open before it reorders them.
    openBatchReset();
    sortRows(m_rows, m_sort.keys());
}

// --- Painting and dragging -------------------------------------------------------------

void Grid::setRedraw(bool redraw)
{
    m_redraw = redraw;
    // Stops only the painting; changes to rows and cells still reach the model and view meanwhile.
    setUpdatesEnabled(redraw);
    if (redraw)
        m_view->viewport()->update();
}

void Grid::Drag() { m_view->startDrag(); }

} // namespace platform::grid
