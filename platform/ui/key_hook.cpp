#include "platform/ui/key_hook.h"

#include "platform/ui/key_codes.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform::ui {

KeyHook::KeyHook(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyHook::~KeyHook()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyHook::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the window first, then the focused control and its
    // parents: the window's copy is the one reported.
    if (m_enabled && onKeyUp && event->type() == QEvent::KeyRelease && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            onKeyUp(keyCode(*key), shiftState(key->modifiers()));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform::ui
