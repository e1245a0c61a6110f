/*
 * Walks a window and its descendants and collects an entry for each text that lacks room where it
 * is drawn. cutTexts picks at most one check per widget from its class, and the checks append to
 * one vector, so entries keep the order of the walk. Labels, buttons, calendars and charts are
 * held against the rectangle from shownRect, in the widget's own coordinates, while headers and
 * grid cells are compared with section and column widths alone. Sizes are read as they stand, so
 * the window must have its geometry before the call.
 */
#include "tests/tools/text_fit.h"

#include "platform/chart/chart_control.h"
#include "platform/chart/label_placement.h"
#include "platform/grid/grid.h"
#include "platform/grid/text_format.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace vd_tools {
namespace {

// A text holding this character counts as cut in checkPlaced and checkChartLabels even when it
// fits, so a caption meant to end in an ellipsis is listed too.
constexpr QChar kEllipsis(0x2026);

QString nameOf(const QWidget& widget)
{
    // The class name stands in for an unnamed widget, such as a table's header, so that its path
    // has no empty step.
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

QString pathOf(const QWidget& widget, const QWidget& window)
{
    QString path = nameOf(widget);
    // The test on `widget` keeps the window's own path to its bare name; without it the walk would
    // climb to parents above the window. For others it ends once the window's name is in front, as
    // in frmTest/lstGrid/QHeaderView.
    for (const QWidget* up = widget.parentWidget(); up && &widget != &window; up = up->parentWidget()) {
        path.prepend(nameOf(*up) + QLatin1Char('/'));
        if (up == &window)
            break;
    }
    return path;
}

// The part of `widget` that its window shows, in the widget's coordinates:
// its rectangle clipped by every parent up to the window.
QRect shownRect(const QWidget& widget, const QWidget& window)
{
    QRect shown = widget.rect();
    QPoint offset(0, 0);
    for (const QWidget* w = &widget; w != &window && w->parentWidget(); w = w->parentWidget()) {
        // `offset` is now the widget's origin in this parent's coordinates, so shifting the
        // parent's rectangle by its negative brings it into the widget's. A widget 40 wide at x =
        // -20 in a window 300 wide meets 20 to 319, which leaves 20 to 39 of it.
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

int plainWidth(const QString& text, const QFontMetrics& metrics)
{
    int widest = 0;
    // Font metrics measure a string as a single line, so each line is measured by itself; an empty
    // text gives 0.
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int labelTextWidth(const QLabel& label)
{
    // Rich text has to be laid out, as its tags would otherwise be measured as letters.
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!rich)
        return plainWidth(label.text(), label.fontMetrics());
    QTextDocument document;
    document.setDefaultFont(label.font());
    // A document has a margin of its own by default, which would be counted as text.
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    return static_cast<int>(std::ceil(document.idealWidth()));
}

// The text, `needed` pixels wide, placed in `area` by `alignment`; cut when it
// reaches out of the part of the widget that is shown.
void checkPlaced(const QWidget& widget, const QWidget& window, const QString& text, int needed, const QRect& area,
                 Qt::Alignment alignment, std::vector<CutText>& cuts)
{
    const QRect shown = shownRect(widget, window) & area;
    // The height of 1 is a filler, since only left and right edges are compared. Text wider than
    // the area sticks out of it: 50 pixels aligned left in an area from 0 to 39 span 0 to 49 and
    // count as cut.
    const QRect placed = QStyle::alignedRect(widget.layoutDirection(), alignment, QSize(needed, 1), area);
    if (text.contains(kEllipsis) || placed.left() < shown.left() || placed.right() > shown.right())
        cuts.push_back({pathOf(widget, window), text, needed, std::max(0, shown.width())});
}

// A wrapping label: cut when its lines need more height than it has, or when
// one word alone is wider than the label.
void checkWrapped(const QLabel& label, const QWidget& window, std::vector<CutText>& cuts)
{
    const QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QRect shown = shownRect(label, window) & area;
    // The height that all the lines take at the label's present width.
    const int height = label.heightForWidth(label.width());
    int widestWord = 0;
    for (const QString& word : label.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, label.fontMetrics().horizontalAdvance(word));
    // The last test catches a label tall enough for its lines but partly hidden by a parent. The
    // entry carries widths whichever test fails.
    if (widestWord > shown.width() || height > label.height() || shown.height() < area.height())
        cuts.push_back({pathOf(label, window), label.text(), std::max(widestWord, 0), shown.width()});
}

void checkLabel(const QLabel& label, const QWidget& window, std::vector<CutText>& cuts)
{
    if (label.text().trimmed().isEmpty() || !label.pixmap().isNull())
        return;
    if (label.wordWrap()) {
        checkWrapped(label, window, cuts);
        return;
    }
    QRect area = label.contentsRect().adjusted(label.margin(), 0, -label.margin(), 0);
    // Only an indent set to a positive value is counted, on the side the text is aligned to;
    // centred text keeps the whole area.
    if (label.indent() > 0)
        area.adjust(label.alignment() & Qt::AlignLeft ? label.indent() : 0, 0,
                    label.alignment() & Qt::AlignRight ? -label.indent() : 0, 0);
    checkPlaced(label, window, label.text(), labelTextWidth(label), area, label.alignment(), cuts);
}

void checkButton(const QAbstractButton& button, const QWidget& window, std::vector<CutText>& cuts)
{
    // An ampersand marks the shortcut letter and is not drawn, so it must add no width. The style
    // option below still gets the raw text.
    const QString text = QString(button.text()).remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect area = button.rect();
    Qt::Alignment alignment = Qt::AlignCenter;
    int needed = plainWidth(text, button.fontMetrics());
    // The style knows how much of the button is left beside the mark or inside the frame. A button
    // of another class, such as a tool button, keeps its whole rectangle and centred text.
    if (qobject_cast<const QCheckBox*>(&button)) {
        area = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        area = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QPushButton*>(&button)) {
        area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        // The picture shares the contents with the text, with 4 pixels between them: an icon 16
        // wide turns a need of 60 into 80.
        if (!option.icon.isNull())
            needed += option.iconSize.width() + 4;
    }
    checkPlaced(button, window, text, needed, area, alignment, cuts);
}

void checkHeader(const QHeaderView& header, const QWidget& window, std::vector<CutText>& cuts)
{
    const QAbstractItemModel* model = header.model();
    if (!model)
        return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const Qt::Orientation orientation = header.orientation();
    for (int section = 0; section < header.count(); ++section) {
        const int size = header.sectionSize(section);
        const QString text = model->headerData(section, orientation, Qt::DisplayRole).toString();
        if (header.isSectionHidden(section) || size <= 0 || text.trimmed().isEmpty())
            continue;
        // A model may give a section a font of its own, and measuring with the header's would then
        // be off.
        const QVariant fontData = model->headerData(section, orientation, Qt::FontRole);
        const QFont font = fontData.isValid() ? fontData.value<QFont>() : header.font();
        // With a margin of 4 and a picture of 16, a text of 70 needs 70 + 8, then 16 + 4 more, 98
        // in all.
        int needed = plainWidth(text, QFontMetrics(font)) + 2 * margin;
        if (!model->headerData(section, orientation, Qt::DecorationRole).isNull())
            needed += header.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &header) + margin;
        // The sections of a vertical header are sized by height, which says nothing about the
        // width of a text, so they are not reported.
        if (orientation == Qt::Horizontal && needed > size)
            cuts.push_back({pathOf(header, window) + QStringLiteral("[%1]").arg(section), text, needed, size});
    }
}

// A grid's cells: cut when a shown cell's text, with its margins, indent and
// picture, is wider than its column. Cells that break their text over lines
// are left to their row height.
void checkGridCells(const platform::grid::Grid& grid, const QWidget& window, std::vector<CutText>& cuts)
{
    // Rows and columns count from 1, up to and including the last, and go into the path as they
    // are.
    for (int column = 1; column <= grid.Columns(); ++column) {
        if (!grid.ColumnVisible(column))
            continue;
        const int width = grid.ColumnWidth(column);
        for (int row = 1; row <= grid.Rows(); ++row) {
            const QString text = grid.CellText(row, column);
            if (!grid.RowVisible(row) || text.trimmed().isEmpty() ||
                platform::grid::wrapsText(grid.CellTextFormat(row, column)))
                continue;
            const int needed = grid.CellNeededWidth(row, column);
            if (needed > width)
                cuts.push_back({pathOf(grid, window) + QStringLiteral("[%1,%2]").arg(row).arg(column), text, needed,
                                width});
        }
    }
}

// A month calendar: cut when a row of its days (or of the weekday names)
// is not shown whole, so that its text would not be whole either.
void checkCalendar(const QCalendarWidget& calendar, const QWidget& window, std::vector<CutText>& cuts)
{
    // The days are drawn by a table inside the calendar, so the rows are measured there, in its
    // viewport's coordinates.
    const auto* view = calendar.findChild<const QTableView*>();
    if (!view || !view->model())
        return;
    const QAbstractItemModel& model = *view->model();
    const QRect shown = shownRect(*view->viewport(), window);
    const int lineHeight = view->fontMetrics().height();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect rowRect(0, view->rowViewportPosition(row), shown.width(), view->rowHeight(row));
        // The text is one line centred in its row, so a low row shows by the line rising above it:
        // 16 pixels in a row of 12 start 2 above its top.
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(1, lineHeight), rowRect);
        if (rowRect.top() >= shown.top() && text.top() >= rowRect.top() && text.bottom() <= rowRect.bottom() &&
            text.bottom() <= shown.bottom())
            continue;
        QStringList days;
        for (int column = 0; column < model.columnCount(); ++column)
            days << model.index(row, column).data().toString();
        // Both numbers of this entry are heights, unlike the widths of the other checks.
        const int visible = std::max(0, (rowRect & shown).height());
        cuts.push_back({pathOf(calendar, window) + QStringLiteral("[row %1]").arg(row), days.join(QLatin1Char(' ')),
                        lineHeight, visible});
    }
}

// A chart's own labels (titles, read-outs), painted rather than widgets: cut
// when a line of a label reaches out of the part of the chart that is shown.
void checkChartLabels(const platform::chart::ChartControl& chart, const QWidget& window, std::vector<CutText>& cuts)
{
    const platform::chart::ChartModel& model = chart.model();
    const QRectF shown = shownRect(chart, window);
    for (const platform::chart::PlacedLabel& placed : model.layout().labels()) {
        const platform::chart::ChartLabel& label = model.labels().Item(placed.index);
        const QFontMetricsF metrics(label.Font());
        const QPointF text = placed.box.topLeft() + platform::chart::labelTextOffset(label);
        // Each line is judged by itself, so one label can give several entries with the same
        // index.
        for (int k = 0; k < placed.lines.size(); ++k) {
            const QRectF line(text.x(), text.y() + k * metrics.lineSpacing(),
                              metrics.horizontalAdvance(placed.lines[k]), metrics.height());
            // A line may pass the right and bottom edges by one pixel, but not the left or top.
            if (line.left() >= shown.left() && line.right() <= shown.right() + 1.0 && line.top() >= shown.top() &&
                line.bottom() <= shown.bottom() + 1.0 && !placed.lines[k].contains(kEllipsis))
                continue;
            cuts.push_back({pathOf(chart, window) + QStringLiteral("[label %1]").arg(placed.index), placed.lines[k],
                            static_cast<int>(std::ceil(line.width())),
                            std::max(0, static_cast<int>(shown.right() + 1.0 - std::max(line.left(), shown.left())))});
        }
    }
}

} // namespace

std::vector<CutText> cutTexts(QWidget& window)
{
    std::vector<CutText> cuts;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, which may be a label or a grid in its own right.
    widgets.prepend(&window);
    for (const QWidget* widget : widgets) {
        // isVisibleTo asks whether the widget would show if the window did, so the window need not
        // be on screen. The window is exempt, as it would fail this test until shown.
        if (widget != &window && !widget->isVisibleTo(&window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(*label, window, cuts);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(*button, window, cuts);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            checkHeader(*header, window, cuts);
        else if (const auto* grid = qobject_cast<const platform::grid::Grid*>(widget))
            checkGridCells(*grid, window, cuts);
        else if (const auto* calendar = qobject_cast<const QCalendarWidget*>(widget))
            checkCalendar(*calendar, window, cuts);
        else if (const auto* chart = qobject_cast<const platform::chart::ChartControl*>(widget))
            checkChartLabels(*chart, window, cuts);
    }
    return cuts;
}

QString describe(const CutText& cut)
{
    // A cut of "Total" in frmMain/lblSum with 40 and 30 gives: frmMain/lblSum: "Total" needs 40
    // px, has 30.
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(cut.control, cut.text).arg(cut.needed).arg(cut.available);
}

} // namespace vd_tools
