// The cut-text check on small windows built to show each way text is cut:
// a control too narrow, a control pushed past its parent's edge, a text
// already cut with an ellipsis, a header section too narrow, a grid cell too
// narrow for its text with its picture, a calendar too low for its weeks, a
// chart's painted title out of sight.
#include "tests/tools/text_fit.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

namespace {

using vd_tools::cutTexts;

// Keeps the order of cutTexts and any repeats, so a test can compare both the names and their
// sequence.
QStringList cutControls(QWidget& window)
{
    QStringList names;
    for (const vd_tools::CutText& cut : cutTexts(window))
        names << cut.control;
    return names;
}

// The parent owns the control and deletes it. Call this before the window is shown: a child added
// to a visible parent stays hidden until it is shown itself.
QLabel* label(QWidget& parent, const QString& name, const QString& text, const QRect& geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* control = new QLabel(text, &parent);
    control->setObjectName(name);
    control->setAlignment(alignment);
    control->setGeometry(geometry);
    return control;
}

TEST(CutTexts, a_label_is_cut_where_its_text_is_wider_than_the_shown_part_of_it)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(300, 100);
    // Measured rather than fixed, so the widths below stay just above and just below the need
    // whichever font the machine has.
    const int wide = window.fontMetrics().horizontalAdvance(QStringLiteral("Show Cash Transactions"));
    label(window, QStringLiteral("lblFits"), QStringLiteral("Show Cash Transactions"), QRect(0, 0, wide + 2, 20));
    label(window, QStringLiteral("lblNarrow"), QStringLiteral("Show Cash Transactions"), QRect(0, 20, wide - 10, 20));
    // Wide enough, but right-aligned text reaching out of the window's left edge.
    label(window, QStringLiteral("lblPastLeft"), QStringLiteral("58.22"), QRect(-20, 40, 40, 20),
          Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough in itself, but it starts at 280 in a window of 300, so only 20 of its 100 pixels
    // show.
    label(window, QStringLiteral("lblPastRight"), QStringLiteral("Knowledge"), QRect(280, 60, 100, 20));
    label(window, QStringLiteral("lblElided"), QStringLiteral("Australian Securities %1").arg(QChar(0x2026)),
          QRect(0, 80, 290, 20));
    // Far too small for its text, so it would be listed if hidden controls were not skipped.
    QLabel* hidden = label(window, QStringLiteral("lblHidden"), QStringLiteral("Hidden text"), QRect(0, 0, 5, 5));
    hidden->hide();
    window.show();

    // The names come in the order the labels were created, because the walk visits children in
    // that order. lblFits and lblHidden must be absent.
    EXPECT_EQ(cutControls(window), (QStringList{QStringLiteral("frmTest/lblNarrow"), QStringLiteral("frmTest/lblPastLeft"),
                                                QStringLiteral("frmTest/lblPastRight"),
                                                QStringLiteral("frmTest/lblElided")}));
}

TEST(CutTexts, a_check_box_counts_its_box_and_a_header_its_margins)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(400, 300);
    const QString caption = QStringLiteral("Show Cash Transactions");
    const int wide = window.fontMetrics().horizontalAdvance(caption);
    auto* box = new QCheckBox(caption, &window);
    box->setObjectName(QStringLiteral("chkNarrow"));
    box->setGeometry(0, 0, wide + 4, 20); // the text alone fits, not with the box before it
    auto* model = new QStandardItemModel(1, 2, &window);
    model->setHorizontalHeaderLabels({QStringLiteral("Avg Purchase"), QStringLiteral("Last Update")});
    auto* table = new QTableView(&window);
    table->setObjectName(QStringLiteral("lstGrid"));
    table->setModel(model);
    table->setGeometry(0, 30, 380, 200);
    const int headerWide = window.fontMetrics().horizontalAdvance(QStringLiteral("Avg Purchase"));
    table->horizontalHeader()->resizeSection(0, headerWide); // no room for the margins
    table->horizontalHeader()->resizeSection(1, 200);
    window.show();

    const auto cuts = cutTexts(window);
    // The second section has room at 200 pixels, and the table's vertical header is never
    // reported, so the box and the first section are all that is left.
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0].control, QStringLiteral("frmTest/chkNarrow"));
    // The header has no object name, so its class name stands in the path, and its sections count
    // from 0.
    EXPECT_EQ(cuts[1].control, QStringLiteral("frmTest/lstGrid/QHeaderView[0]"));
    EXPECT_EQ(cuts[1].available, headerWide);
    EXPECT_GT(cuts[1].needed, headerWide);
}

TEST(CutTexts, a_grid_cell_counts_its_margins_indent_and_picture_against_its_column)
{
    using platform::grid::Grid;
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(400, 300);
    auto* grid = new Grid(QStringLiteral("lstIndicators"), &window);
    grid->setGeometry(0, 0, 380, 280);
    grid->setImageList(&platform::grid::sharedImageList());
    grid->AddColumn(QStringLiteral("Indicators"));
    grid->AddColumn(QStringLiteral("Tool Tip"));
    const QString name = QStringLiteral("MA [Exponential]");
    const int text = grid->fontMetrics().horizontalAdvance(name);
    grid->setColumnWidth(1, text + 8); // the text and its margins fit, not with a picture before it
    grid->setColumnWidth(2, 10);
    grid->setColumnVisible(2, false);
    // Each call fills the row after the last one, so the four calls make rows 1 to 4. The text
    // format must be one that does not wrap, or checkGridCells would pass over the cells.
    auto addRow = [grid, &name](int icon, int indent) {
        grid->CellDetails(grid->Rows() + 1, 1, name, platform::grid::kTextSingleLineWordEllipsis, icon, {}, {},
                          nullptr, indent);
    };
    const int icon = platform::grid::icons::kListItem;
    addRow(-1, 0);   // fits
    addRow(icon, 0); // cut by its picture
    addRow(-1, 10);  // cut by its indent
    addRow(icon, 0);
    grid->setRowVisible(4, false); // hidden rows and columns show nothing to cut
    // This text is far wider than the 10 pixels of column 2, so it would be listed if the column
    // were not hidden.
    grid->setCellText(1, 2, name);
    window.show();

    const auto cuts = cutTexts(window);
    ASSERT_EQ(cuts.size(), 2u);
    // The path gives the row first and then the column, both from 1: row 2 is the one with the
    // picture, row 3 the one with the indent.
    EXPECT_EQ(cuts[0].control, QStringLiteral("frmTest/lstIndicators[2,1]"));
    EXPECT_EQ(cuts[0].text, name);
    EXPECT_EQ(cuts[0].available, text + 8);
    EXPECT_GT(cuts[0].needed, text + 8);
    EXPECT_EQ(cuts[1].control, QStringLiteral("frmTest/lstIndicators[3,1]"));
}

TEST(CutTexts, a_calendar_lower_than_its_weeks_need_is_cut_at_its_last_rows)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(600, 400);
    auto* roomy = new QCalendarWidget(&window);
    roomy->setObjectName(QStringLiteral("calRoomy"));
    // The least size at which the calendar claims to show everything; roomy gets exactly this, so
    // it must give no entry.
    const QSize least = roomy->minimumSizeHint();
    roomy->setGeometry(QRect(QPoint(0, 0), least));
    auto* low = new QCalendarWidget(&window);
    low->setObjectName(QStringLiteral("calLow"));
    // Two thirds of that height, for example 140 instead of 210, while the width stays enough.
    low->setGeometry(300, 0, least.width(), least.height() * 2 / 3);
    for (QCalendarWidget* calendar : {roomy, low})
        calendar->setSelectedDate(QDate(2024, 3, 6)); // six weeks
    window.show();
    // Lets pending layout and resize events run, so that the rows have their final heights before
    // they are measured.
    QApplication::processEvents();

    const QStringList cut = cutControls(window);
    // Row 0 holds the weekday names and rows 1 to 6 the weeks, so row 6 is the last. How many rows
    // above it are cut as well depends on font and style, so only this one is demanded by name.
    EXPECT_TRUE(cut.contains(QStringLiteral("frmTest/calLow[row 6]"))) << cut.join(QLatin1Char(' ')).toStdString();
    // The others may be any rows of calLow, but an entry from roomy or from another control inside
    // the calendars fails here.
    for (const QString& control : cut)
        EXPECT_TRUE(control.startsWith(QStringLiteral("frmTest/calLow[row "))) << control.toStdString();
}

TEST(CutTexts, a_charts_painted_title_is_cut_where_its_window_does_not_show_it)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.resize(400, 300);
    // Both charts get the same title at the same place, so only their position in the window can
    // make the results differ.
    auto addChart = [&window](const QString& name, const QRect& geometry) {
        auto* chart = new platform::chart::ChartControl(&window);
        chart->setObjectName(name);
        chart->setGeometry(geometry);
        platform::chart::ChartLabel& title = chart->model().labels().Add();
        title.setText(QStringLiteral("BHP - MACD"));
        title.setAttachMethod(platform::chart::AttachMethod::Coordinates);
        title.setAnchor(platform::chart::Anchor::Below | platform::chart::Anchor::Right);
        title.setAttachCoord(38, 3);
    };
    addChart(QStringLiteral("chtShown"), QRect(0, 0, 400, 100));
    // At x = -60 the window shows this chart only from its own x = 60 on, and the title, attached
    // at 38, begins to the left of that.
    addChart(QStringLiteral("chtPastLeft"), QRect(-60, 150, 400, 100));
    window.show();

    // The title is a single line, so it gives one entry, and the chart's labels count from 1.
    EXPECT_EQ(cutControls(window), QStringList{QStringLiteral("frmTest/chtPastLeft[label 1]")});
}

} // namespace
