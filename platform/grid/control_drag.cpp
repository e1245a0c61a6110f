/*
 * Delivers a dropped grid to the nearest widget that takes drops. setDropTarget() puts a hook with
 * the handler under a widget; dropAt() finds the widget under the pointer, and dropOn() climbs
 * from there to the first hook and calls it.
 */
#include "platform/grid/control_drag.h"

#include "platform/grid/grid.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

namespace platform::grid {

namespace {

const QString kHookName = QStringLiteral("platform_grid_drop_hook");

// Carries a target's handler; a child of the target, so it goes with it.
class DropHook : public QObject {
public:
    DropHook(QWidget& target, DropHandler handler) : QObject(&target), m_handler(std::move(handler))
    {
        setObjectName(kHookName);
    }
    const DropHandler& handler() const { return m_handler; }

private:
    DropHandler m_handler;
};

DropHook* hookOf(QWidget& widget)
{
    // Direct children only, or a container would find the hook of a widget inside it.
    return dynamic_cast<DropHook*>(widget.findChild<QObject*>(kHookName, Qt::FindDirectChildrenOnly));
}

} // namespace

void setDropTarget(QWidget& target, DropHandler handler)
{
    // A second call replaces the earlier handler.
    delete hookOf(target);
    new DropHook(target, std::move(handler));
}

bool dropOn(QWidget& target, Grid& source, QPoint localPixels)
{
    for (QWidget* widget = &target; widget; widget = widget->parentWidget()) {
        if (DropHook* hook = hookOf(*widget)) {
            const QPoint pixels = widget == &target ? localPixels : target.mapTo(widget, localPixels);
            hook->handler()(source,
                            QPoint(platform::ui::pixelsToTwips(pixels.x()), platform::ui::pixelsToTwips(pixels.y())));
            return true;
        }
        // Stops at the window, so a drop in a dialog does not reach the dialog's owner.
        if (widget->isWindow())
            break;
    }
    return false;
}

bool dropAt(Grid& source, QPoint globalPixels)
{
    QWidget* target = QApplication::widgetAt(globalPixels);
    if (!target)
        return false;
    return dropOn(*target, source, target->mapFromGlobal(globalPixels));
}

} // namespace platform::grid
