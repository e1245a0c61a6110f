// Dragging one grid onto another control: the drop names its source.
#include "platform/grid/control_drag.h"

#include "tests/platform/grid/grid_test_support.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using platform::grid::Grid;

namespace {

class GridDragging : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 200);
        palette->setGeometry(0, 0, 120, 200);
        design->setGeometry(140, 0, 120, 200);
        design->setIndex(3);
        trash->setGeometry(300, 0, 80, 80);
        palette->AddColumn("Main");
        palette->setCellText(1, 1, "MA");
        palette->setCellText(2, 1, "RSI");
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // A point of `target` in the coordinates of the source grid's viewport.
    QPoint inPaletteViewport(QWidget& target, QPoint local) const
    {
        return palette->view()->viewport()->mapFromGlobal(target.mapToGlobal(local));
    }

    QWidget form;
    Grid* palette = new Grid("lstIndicators", &form);
    Grid* design = new Grid("D", &form);
    QLabel* trash = new QLabel(&form);
};

TEST_F(GridDragging, a_drag_started_on_a_move_drops_on_the_grid_under_the_release)
{
    // The program starts the drag from its mouse-move handler, as the palettes do.
    QObject::connect(palette, &Grid::MouseMove, palette, [this](int button, int, int, int) {
        if (button == 1)
            palette->Drag();
    });
    QSignalSpy drops(design, &Grid::DragDrop);
    QWidget* viewport = palette->view()->viewport();
    const QPoint row2 = palette->view()->visualRect(palette->view()->model()->index(1, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, row2);
    QTest::mouseMove(viewport, row2 + QPoint(0, 1));
    QTest::mouseMove(viewport, row2 + QPoint(0, 80)); // over row 1 and beyond: the selection stays
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, inPaletteViewport(*design, QPoint(10, 20)));

    ASSERT_EQ(drops.count(), 1);
    auto* source = drops.at(0).at(0).value<Grid*>();
    ASSERT_EQ(source, palette);
    EXPECT_EQ(source->Name(), QString("lstIndicators"));
    EXPECT_EQ(source->Index(), -1);
    EXPECT_EQ(source->SelectedRow(), 2);
    EXPECT_EQ(drops.at(0).at(1).toInt(), 10 * 15);
    EXPECT_EQ(drops.at(0).at(2).toInt(), 20 * 15);
}

TEST_F(GridDragging, any_control_can_be_made_a_target_and_others_ignore_drops)
{
    QString droppedName;
    int droppedIndex = -2;
    platform::grid::setDropTarget(*trash, [&](Grid& source, QPoint) {
        droppedName = source.Name();
        droppedIndex = source.Index();
    });
    EXPECT_TRUE(platform::grid::dropOn(*trash, *design, QPoint(5, 5)));
    EXPECT_EQ(droppedName, QString("D"));
    EXPECT_EQ(droppedIndex, 3);

    // The bare form is no target: the drop goes nowhere.
    EXPECT_FALSE(platform::grid::dropOn(form, *design, QPoint(390, 190)));
}

} // namespace
