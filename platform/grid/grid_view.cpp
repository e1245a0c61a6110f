// The Qt side of the grid: the model that exposes its rows, the view with the
// mouse events and the drag, and the painting of one cell.
#include "platform/grid/grid_view_p.h"

#include "platform/grid/control_drag.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/skin_style.h"
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform::grid {

namespace {


// The buttons held, added up as the events report them (1 left, 2 right, 4 middle).
int heldButtons(Qt::MouseButtons buttons)
{
    int code = 0;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & button)
            code |= platform::ui::mouseButton(button);
    return code;
}

} // namespace

// --- GridModel -------------------------------------------------------------------

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_grid.Rows(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_grid.Columns(); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // While a row batch is open the view may still ask for rows it held before.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_grid.Rows())
        return {};
    const GridRow& row = m_grid.m_rows[static_cast<std::size_t>(index.row())];
    return cellText(row.cells[static_cast<std::size_t>(index.column())].value);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid.Columns())
        return {};
    const auto& column = m_grid.m_columns[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.header;
    case Qt::DecorationRole:
        if (m_grid.m_imageList && column.headerIcon >= 0)
            return m_grid.m_imageList->picture(column.headerIcon);
        return {};
    case Qt::TextAlignmentRole: {
        const Qt::Alignment horizontal = column.alignment == kHeaderCentre ? Qt::AlignHCenter
                                         : column.alignment == kHeaderRight ? Qt::AlignRight
                                                                            : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridModel::cellChanged(int row, int column)
{
    const QModelIndex changed = index(row - 1, column - 1);
    emit dataChanged(changed, changed);
}

// --- GridView --------------------------------------------------------------------

GridView::GridView(Grid& grid) : QTableView(&grid), m_grid(grid) {}

void GridView::emitMouse(void (Grid::*signal)(int, int, int, int), QMouseEvent* event, int button)
{
    const QPoint inGrid = viewport()->mapTo(&m_grid, event->position().toPoint());
    (m_grid.*signal)(button, platform::ui::shiftState(event->modifiers()), platform::ui::pixelsToTwips(inGrid.x()),
                     platform::ui::pixelsToTwips(inGrid.y()));
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // The row under the pointer is selected before the handlers hear of the press.
    QTableView::mousePressEvent(event);
    emitMouse(&Grid::MouseDown, event, platform::ui::mouseButton(event->button()));
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    // While a drag runs, the selection stays on the dragged row.
    if (!m_dragging)
        QTableView::mouseMoveEvent(event);
    emitMouse(&Grid::MouseMove, event, heldButtons(event->buttons()));
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        endDrag(event->globalPosition().toPoint());
        return;
    }
    QTableView::mouseReleaseEvent(event);
    emitMouse(&Grid::MouseUp, event, platform::ui::mouseButton(event->button()));
}

void GridView::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit m_grid.KeyUp(platform::ui::keyCode(*event), platform::ui::shiftState(event->modifiers()));
}

// The cells are painted edge to edge, by the grid itself and without a
// frame, so nothing of the style shows that the grid has the focus: the
// skin's focus mark does, just inside the edge of the rows' area.
void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(viewport());
        platform::ui::skin::paintFocusMark(painter, viewport()->rect());
    }
}

void GridView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// Scrolling moves the painted rows, the mark with them: the whole area is
// painted again so that the mark stays on the edge.
void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (hasFocus())
        viewport()->update();
}

void GridView::startDrag()
{
    if (m_dragging)
        return;
    m_dragging = true;
    viewport()->setCursor(Qt::DragMoveCursor);
    // A drag started without a button held needs the pointer grabbed to see the release.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        viewport()->grabMouse();
        m_grabbed = true;
    }
}

void GridView::endDrag(QPoint globalPosition)
{
    m_dragging = false;
    if (m_grabbed) {
        viewport()->releaseMouse();
        m_grabbed = false;
    }
    viewport()->unsetCursor();
    dropAt(m_grid, globalPosition);
}

// --- GridDelegate ----------------------------------------------------------------

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() >= m_grid.Rows() || index.column() >= m_grid.Columns())
        return;
    const GridRow& row = m_grid.m_rows[static_cast<std::size_t>(index.row())];
    const GridCell& cell = row.cells[static_cast<std::size_t>(index.column())];
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    QColor back = cell.backColor.isValid() ? cell.backColor : m_grid.m_backColor;
    QColor fore = cell.foreColor.isValid() ? cell.foreColor : m_grid.m_foreColor;
    if (selected) {
        back = m_grid.m_highlightBack.isValid() ? m_grid.m_highlightBack : option.palette.color(QPalette::Highlight);
        fore = m_grid.m_highlightFore.isValid() ? m_grid.m_highlightFore
                                                : option.palette.color(QPalette::HighlightedText);
    }
    painter->fillRect(option.rect, back);

    QRect area = option.rect.adjusted(kCellMargin + cell.indent, 0, -kCellMargin, 0);
    if (cell.icon >= 0 && m_grid.m_imageList) {
        const QPixmap icon = m_grid.m_imageList->picture(cell.icon);
        if (!icon.isNull()) {
            const QSize size = m_grid.m_imageList->imageSize();
            painter->drawPixmap(area.left(), area.top() + (area.height() - size.height()) / 2, icon);
            area.setLeft(area.left() + size.width() + kIconGap);
        }
    }

    const QString text = cellText(cell.value);
    if (!text.isEmpty() && area.width() > 0) {
        const QFont font = cell.font ? *cell.font : option.font;
        painter->setFont(font);
        painter->setPen(fore);
        const Qt::Alignment alignment = textAlignment(cell.format);
        if (wrapsText(cell.format))
            painter->drawText(area, static_cast<int>(alignment) | Qt::TextWordWrap, text);
        else
            painter->drawText(area, static_cast<int>(alignment) | Qt::TextSingleLine,
                              elidedText(text, QFontMetrics(font), area.width(), cell.format));
    }
    painter->restore();
}

} // namespace platform::grid
