/*
 * Connects a ChartModel to the Qt widget that shows it. A change in the model calls the repaint
 * handler, which schedules a paint event, and the paint event hands the model to paintChart. The
 * widget's current size is passed to the model before each use, so layout and picks match what is
 * on screen. Mouse presses and moves leave as signals with Qt's flags turned into the program's
 * codes.
 */
#include "platform/chart/chart_control.h"

#include "platform/chart/chart_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform::chart {
namespace {

// Codes add up as bits: left and right held together give 1 + 2 = 3. A button other than these
// three gives 0.
int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? MouseButton::Left : 0) | (buttons & Qt::RightButton ? MouseButton::Right : 0)
        | (buttons & Qt::MiddleButton ? MouseButton::Middle : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ShiftState::Shift : 0) | (modifiers & Qt::ControlModifier ? ShiftState::Control : 0)
        | (modifiers & Qt::AltModifier ? ShiftState::Alt : 0);
}

} // namespace

ChartControl::ChartControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer clears the background before a paint event, so paintChart has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_model.setControlSize(size());
    // update() only schedules a paint, so several changes in a row can end in one repaint.
    m_model.setRepaintHandler([this] { update(); });
}

ChartModel& ChartControl::model()
{
    m_model.setControlSize(size());
    return m_model;
}

const ChartModel& ChartControl::model() const
{
    m_model.setControlSize(size());
    return m_model;
}

void ChartControl::paintEvent(QPaintEvent*)
{
    m_model.setControlSize(size());
    QPainter painter(this);
    paintChart(painter, m_model);
}

void ChartControl::resizeEvent(QResizeEvent* event)
{
    m_model.setControlSize(size());
    QWidget::resizeEvent(event);
}

void ChartControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void ChartControl::mouseMoveEvent(QMouseEvent* event)
{
    // A move has no button of its own, so this reads the buttons held, where a press reports the
    // one that went down.
    const QPoint at = event->position().toPoint();
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

} // namespace platform::chart
