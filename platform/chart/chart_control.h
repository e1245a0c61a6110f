// The chart control: a widget that shows a ChartModel and reports mouse
// presses and moves over it. Everything a caller puts or gets goes through
// model(); the widget only paints. Show, hide, move and resize are the
// widget's own.
//
// Mouse events carry the button (MouseButton: 1 left, 2 right, 4 middle; for
// a move, the buttons held), the shift state (ShiftState: 1 shift, 2 control,
// 4 alt) and the position in pixels relative to the control.
#pragma once

#include "platform/chart/chart_model.h"

#include <QWidget>

namespace platform::chart {

class ChartControl : public QWidget {
    Q_OBJECT

public:
    explicit ChartControl(QWidget* parent = nullptr);

    // The model, told the widget's present size (a hidden widget gets no
    // resize events, yet its callers lay out and read it).
    ChartModel& model();
    const ChartModel& model() const;

signals:
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    mutable ChartModel m_model;
};

} // namespace platform::chart
