// The widget: it reports mouse presses and moves in the program's codes and
// draws what its model holds.
#include "platform/chart/chart_control.h"
#include "tests/platform/chart/chart_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace chart_control_test {
using namespace chart_test;

// Sends made-up events straight to the widget and compares the full argument list of each signal:
// button, shift state, x, y.
TEST(ChartControlTest, mouse_presses_and_moves_carry_button_shift_and_pixel_position)
{
    ChartControl control;
    control.resize(300, 200);
    QSignalSpy downs(&control, &ChartControl::mouseDown);
    QSignalSpy moves(&control, &ChartControl::mouseMove);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 60), QPointF(40, 60), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(&control, &press);
    // Qt gives a move no button of its own; what is held down is in the separate set of buttons.
    // The move must therefore report Left, although its button is NoButton.
    QMouseEvent move(QEvent::MouseMove, QPointF(41, 62), QPointF(41, 62), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(&control, &move);

    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0), (QList<QVariant>{MouseButton::Right, ShiftState::Shift, 40, 60}));
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0), (QList<QVariant>{MouseButton::Left, ShiftState::Control, 41, 62}));
}

// Checks that resizing the widget reaches the model, and that colours set on the model reach the
// picture.
TEST(ChartControlTest, the_model_follows_the_widget_size_and_the_picture_its_colours)
{
    ChartControl control;
    control.resize(320, 240);
    EXPECT_EQ(control.model().controlSize(), QSize(320, 240));

    control.model().setChartAreaBackground(rgbValue(192, 192, 192));
    control.model().setPlotAreaBackground(rgbValue(221, 221, 238));
    const QImage picture = control.grab().toImage();
    // Pixel (2, 2) lies in the margin outside the plot area, so it shows the chart area's colour.
    // The plot's centre shows its own, as there is no data to cover it.
    EXPECT_EQ(QColor(picture.pixel(2, 2)), QColor(192, 192, 192));
    const QPointF centre = control.model().layout().plotArea().center();
    EXPECT_EQ(QColor(picture.pixel(centre.toPoint())), QColor(221, 221, 238));
}
} // namespace chart_control_test
