// Internal to platform/grid, not for use elsewhere: the Qt model over a grid's
// rows, the table view that shows them and the delegate that paints a cell.
#pragma once

#include "platform/grid/grid.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace platform::grid {

// A cell's text keeps this margin on each side; an icon before it, this gap.
inline constexpr int kCellMargin = 2;
inline constexpr int kIconGap = 2;
// The side of the pictures of an image list made with its default size.
inline constexpr int kSmallIconSize = 16;

class GridModel : public QAbstractTableModel {
public:
    GridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid changes its rows and columns itself and announces it here.
    void startInsertRows(int first, int last) { beginInsertRows({}, first, last); }
    void finishInsertRows() { endInsertRows(); }
    void startRemoveRows(int first, int last) { beginRemoveRows({}, first, last); }
    void finishRemoveRows() { endRemoveRows(); }
    void startInsertColumns(int first, int last) { beginInsertColumns({}, first, last); }
    void finishInsertColumns() { endInsertColumns(); }
    void startReset() { beginResetModel(); }
    void finishReset() { endResetModel(); }
    void cellChanged(int row, int column);
    // Rows `first` to `last` (0-based) changed in any cell.
    void rowsChanged(int first, int last) { emit dataChanged(index(first, 0), index(last, columnCount() - 1)); }
    void headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

private:
    Grid& m_grid;
};

class GridView : public QTableView {
public:
    explicit GridView(Grid& grid);

    // A drag started by Grid::Drag is in progress.
    bool dragging() const { return m_dragging; }
    void startDrag();

protected:
    using QTableView::startDrag;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void endDrag(QPoint globalPosition);
    void emitMouse(void (Grid::*signal)(int, int, int, int), QMouseEvent* event, int button);

    Grid& m_grid;
    bool m_dragging = false;
    bool m_grabbed = false;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(Grid& grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Grid& m_grid;
};

} // namespace platform::grid
