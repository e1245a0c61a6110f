/*
 * Moves a window along with the pointer, by asking the window system first and otherwise by
 * watching the application's mouse events. In the second case a PointerFollower holds the press
 * point and the start position, and removes and deletes itself when the drag ends.
 */
#include "platform/ui/surface_drag.h"

#include "platform/ui/form.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform::ui {
namespace {

// Follows the pointer until the left button is released.
class PointerFollower : public QObject {
public:
    PointerFollower(QWidget* window, QPoint pressGlobal)
        : m_window(window)
        , m_pressGlobal(pressGlobal)
        , m_startPos(window->pos())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        (void)watched;
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A move without the left button means the release was missed, and a deleted window leaves
        // m_window null; both end the drag.
        if (!m_window || event->type() == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton)) {
            finish();
            return false;
        }
        // Counted from the press, not from the last move, so rounding never adds up.
        m_window->move(m_startPos + (mouse->globalPosition().toPoint() - m_pressGlobal));
        return false;
    }

private:
    void finish()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // Not deleted at once, because this runs inside the object's own eventFilter.
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPoint m_pressGlobal;
    QPoint m_startPos;
};

} // namespace

void startSurfaceDrag(QWidget* window)
{
    if (!window)
        return;
    if (window->isWindow() && window->windowHandle() && window->windowHandle()->startSystemMove())
        return;
    new PointerFollower(window, lastPressGlobalPos());
}

} // namespace platform::ui
