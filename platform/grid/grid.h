// The grid control of the program's lists: keyed columns and rows of cells,
// each cell with text (or a date or number value), an icon of the attached
// image list, an indent, 32-bit item data, drawing flags, font and colours.
//
// Rows and columns are numbered from 1. Columns keep the number of their
// creation (their index) whatever their visual order; they are also found by
// key. A row is added by setting any cell of the row after the last one.
// Widths and heights are in pixels; mouse positions in events are in twips
// relative to the grid, and buttons, shift states and key codes are those of
// platform/ui/key_codes.h, as the forms report them.
//
// Misuse (a row or column that does not exist, an unknown key) throws
// std::out_of_range, which the calling procedure's guard reports.
#pragma once

#include "platform/grid/grid_rows.h"
#include "platform/grid/grid_sort.h"
#include "platform/grid/image_list.h"

#include <QWidget>

#include <vector>

class QTableView;

namespace platform::grid {

class GridModel;
class GridView;
class GridDelegate;

// Header alignment codes of AddColumn.
constexpr int kHeaderLeft = 0;
constexpr int kHeaderRight = 1;
constexpr int kHeaderCentre = 2;

class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(const QString& name, QWidget* parent = nullptr);
    ~Grid() override;

    // The control's name, and its index within a control array (-1 when it is none).
    QString Name() const { return objectName(); }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // The image list whose pictures the cells and headers show; not owned.
    void setImageList(const ImageList* list);
    const ImageList* imageList() const { return m_imageList; }

    // --- Look -----------------------------------------------------------------
    bool HeaderVisible() const;
    void setHeaderVisible(bool visible);
    void setGridLines(bool shown);
    void setBackColor(const QColor& colour);
    void setForeColor(const QColor& colour);
    void setHighlightColors(const QColor& back, const QColor& fore);
    QColor BackColor() const { return m_backColor; }
    QColor ForeColor() const { return m_foreColor; }
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int pixels);
    // The width a new column gets when AddColumn is not given one.
    static constexpr int kDefaultColumnWidth = 64;

    // --- Columns ----------------------------------------------------------------
    // Adds a column after the last; returns its index. A width below 1 gives
    // the default width.
    int AddColumn(const QString& key, const QString& header = QString(), int alignment = kHeaderLeft,
                  int headerIcon = -1, int width = -1, bool visible = true);
    int Columns() const { return static_cast<int>(m_columns.size()); }
    // The index of the column with `key`; 0 when there is none.
    int ColumnIndex(const QString& key) const;
    QString ColumnKey(int column) const;
    QString ColumnHeader(int column) const;

    bool ColumnVisible(int column) const;
    bool ColumnVisible(const QString& key) const { return ColumnVisible(indexOfKey(key)); }
    void setColumnVisible(int column, bool visible);
    void setColumnVisible(const QString& key, bool visible) { setColumnVisible(indexOfKey(key), visible); }
    // The width, also while the column is hidden.
    int ColumnWidth(int column) const;
    int ColumnWidth(const QString& key) const { return ColumnWidth(indexOfKey(key)); }
    void setColumnWidth(int column, int pixels);
    void setColumnWidth(const QString& key, int pixels) { setColumnWidth(indexOfKey(key), pixels); }
    // Makes the column as wide as its header (caption, icon and margins) or
    // as a cell holding `typical` in the grid's font (after an icon of the
    // image list when `withIcon`), whichever is wider.
    void FitColumnWidth(int column, const QString& typical, bool withIcon = false);
    // The display position, 1 = leftmost, hidden columns counted. Columns
    // are shown in ascending order of an order number, equal numbers in
    // creation order; setting ColumnOrder gives the column that number and
    // leaves the numbers of the others (a column starts with its index, and
    // a column the user drags renumbers all by their new positions). So
    // orders set one column after another in any sequence give the
    // arrangement that the whole set of numbers describes.
    int ColumnOrder(int column) const;
    int ColumnOrder(const QString& key) const { return ColumnOrder(indexOfKey(key)); }
    void setColumnOrder(int column, int position);
    void setColumnOrder(const QString& key, int position) { setColumnOrder(indexOfKey(key), position); }

    // --- Rows -------------------------------------------------------------------
    int Rows() const { return static_cast<int>(m_rows.size()); }
    // Adds an empty row at the end, or before row `before` when it is given.
    void AddRow(int before = 0);
    void RemoveRow(int row);
    // Removes every row; with `removeColumns` the columns too.
    void Clear(bool removeColumns = false);
    int RowHeight(int row) const;
    void setRowHeight(int row, int pixels);
    bool RowVisible(int row) const;
    void setRowVisible(int row, bool visible);
    // The rows as they stand, and the rows put back from such a copy, made
    // while the grid had the columns it has now: a change that could not be
    // stored is taken back whole. The selection stays on its row when the
    // copy holds it.
    std::vector<GridRow> copyOfRows() const { return m_rows; }
    void putRowsBack(std::vector<GridRow> rows);

    // --- Batches of row changes -------------------------------------------------
    // While a RowBatch of this grid lives, rows are added, removed, filled,
    // hidden and sized in the grid alone and the view takes them all at once
    // when the batch ends: a long list built one row at a time costs no walk
    // over the rows the view already holds. The selection stays on its row.
    // Batches nest; columns are neither added nor removed within one.
    class RowBatch {
    public:
        explicit RowBatch(Grid& grid);
        ~RowBatch();
        RowBatch(const RowBatch&) = delete;
        RowBatch& operator=(const RowBatch&) = delete;

    private:
        Grid& m_grid;
    };

    // --- Cells (each setter adds the row when `row` is Rows() + 1) --------------
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;
    // Text, or a date (QDate) or number value.
    void setCellText(int row, int column, const QVariant& value);
    int CellIcon(int row, int column) const;
    void setCellIcon(int row, int column, int icon);
    int CellIndent(int row, int column) const;
    void setCellIndent(int row, int column, int pixels);
    std::int32_t CellItemData(int row, int column) const;
    void setCellItemData(int row, int column, std::int32_t data);
    int CellTextFormat(int row, int column) const;
    void setCellTextFormat(int row, int column, int format);
    QColor CellBackColor(int row, int column) const;
    void setCellBackColor(int row, int column, const QColor& colour);
    QColor CellForeColor(int row, int column) const;
    void setCellForeColor(int row, int column, const QColor& colour);
    QFont CellFont(int row, int column) const;
    void setCellFont(int row, int column, const QFont& font);
    // Sets a cell in one call. Invalid colours and a null font mean the grid's own.
    void CellDetails(int row, int column, const QVariant& text, int format = kTextSingleLineWordEllipsis,
                     int icon = -1, const QColor& backColor = QColor(), const QColor& foreColor = QColor(),
                     const QFont* font = nullptr, int indent = 0, std::int32_t itemData = 0);
    // Width in pixels of the cell's text in the cell's font, on one line.
    int EvaluateTextWidth(int row, int column) const;
    // Width in pixels the cell needs to show its text whole on one line: the
    // text, its margins, the cell's indent and its picture.
    int CellNeededWidth(int row, int column) const;

    // --- Selection --------------------------------------------------------------
    // The selected row, 0 when none.
    int SelectedRow() const;
    void setSelectedRow(int row);
    // The column of the last cell clicked or selected, 0 when none.
    int SelectedCol() const { return m_selectedCol; }

    // --- Sorting ----------------------------------------------------------------
    SortDefinition& SortObject() { return m_sort; }
    // Sorts the rows by the sort keys; rows keep their height, visibility and selection.
    void Sort();

    // --- Painting ---------------------------------------------------------------
    // While Redraw is off the grid is not repainted; switching it on repaints once.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);

    // --- Dragging ---------------------------------------------------------------
    // Starts a drag with this grid as the source; the drop goes to the drop
    // target under the pointer when the button is released (control_drag.h).
    void Drag();

    // The rows as stored (for display code and tests).
    const std::vector<GridRow>& rowData() const { return m_rows; }
    // The view that shows the rows (for placing and for tests).
    QTableView* view() const;

signals:
    void SelectionChange(int row, int column);
    void ColumnClick(int column);
    void DblClick(int row, int column);
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    // A key was released in the grid (key codes of platform/ui/key_codes.h).
    void KeyUp(int keyCode, int shift);
    // Another grid was dropped on this one; x and y in twips.
    void DragDrop(platform::grid::Grid* source, int x, int y);

private:
    struct Column {
        QString key;
        QString header;
        int alignment = kHeaderLeft;
        int headerIcon = -1;
        int width = kDefaultColumnWidth;
        bool visible = true;
        int orderNumber = 0;
    };

    friend class GridModel;
    friend class GridView;
    friend class GridDelegate;

    int indexOfKey(const QString& key) const;
    void checkColumn(int column) const;
    void checkRow(int row) const;
    const GridCell& cellAt(int row, int column) const;
    // The cell to write, adding the row when `row` is Rows() + 1.
    GridCell& writableCell(int row, int column);
    void cellChanged(int row, int column);
    void applyRowState(int row);
    void applyAllRowStates();
    bool batching() const { return m_batch.depth > 0; }
    // A change of the rows' number or order: inside a batch the view forgets
    // its rows until the batch ends.
    void openBatchReset();
    void endRowBatch();
    void refuseColumnChangeInBatch() const;
    // The row with `id`; 0 when there is none.
    int rowOfId(std::uint64_t id) const;
    void selectRowInView(int row);
    void onViewSelectionChanged();
    void onSectionResized(int logical, int newSize);
    void onSectionMoved();
    // Moves the header's sections into the order of the columns' order numbers.
    void arrangeColumns();

    int m_index = -1;
    const ImageList* m_imageList = nullptr;
    std::vector<Column> m_columns;
    std::vector<GridRow> m_rows;
    std::uint64_t m_nextRowId = 1;
    SortDefinition m_sort;
    bool m_redraw = true;
    int m_defaultRowHeight = 18;
    int m_selectedCol = 0;
    bool m_syncing = false;
    struct Batch {
        int depth = 0;
        bool resetOpen = false;     // the view holds no rows until the batch ends
        bool statesChanged = false; // a row's height or visibility changed
        bool cellsChanged = false;
        std::uint64_t selectedId = 0; // the selected row while the view holds none
    } m_batch;
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
    QColor m_highlightBack;
    QColor m_highlightFore;
    GridModel* m_model = nullptr;
    GridView* m_view = nullptr;
};

// A COLORREF value (0x00BBGGRR) as a colour; -1 gives an invalid colour,
// which means the grid's default.
QColor colorFromRef(std::int32_t value);

} // namespace platform::grid
