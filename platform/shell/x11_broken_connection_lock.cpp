#include "platform/shell/x11_broken_connection_lock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <X11/Xlib.h>

namespace platform::shell {
namespace {

// The handler in place before the program's own: the toolkit's, which warns
// and ends the process.
XIOErrorHandler g_toolkitsBrokenConnectionHandler = nullptr;

int meetBrokenConnection(Display* display)
{
    const QCoreApplication* application = QCoreApplication::instance();
    // The thread never returns to the library: the toolkit's handler ends
    // the process, or hands the end to the main thread and waits for it.
    if (application && QThread::currentThread() != application->thread())
        XUnlockDisplay(display);
    return g_toolkitsBrokenConnectionHandler ? g_toolkitsBrokenConnectionHandler(display) : 0;
}

} // namespace

void releaseDisplayLockOnBrokenConnection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    const XIOErrorHandler previous = XSetIOErrorHandler(meetBrokenConnection);
    if (previous != meetBrokenConnection)
        g_toolkitsBrokenConnectionHandler = previous;
}

} // namespace platform::shell
