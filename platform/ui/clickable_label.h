// A label or picture box that acts as a button: it shows a caption (as plain
// text) or a picture, shows the hand pointer, reports a click (left button pressed and
// released over it) and every button press and release with its position in
// twips.
#pragma once

#include <QLabel>

namespace platform::ui {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    ClickableLabel(const QString& name, QWidget* parent);

    void setPicture(const QPixmap& picture);

signals:
    void clicked();
    // Button and shift state as in key_codes.h; x and y in twips.
    void mouseDown(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_leftPressed = false;
};

} // namespace platform::ui
