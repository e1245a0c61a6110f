// Test helper: a program whose X display goes away while a thread other than
// the main one talks to the X server (as the web views' drawing does). It
// shows a window, starts that thread, says "ready" on standard output, and
// its main thread then, by the way named on the command line:
//   handles-events        waits, without handling events, until the thread
//                         has met the broken connection, then handles them;
//   waits-for-the-thread  waits for the thread to end (as the toolkit waits
//                         for its drawing thread), then handles its events.
// What the end without a display runs writes the file named on the command
// line.
#include "platform/shell/display_loss.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

std::atomic<pid_t> g_caller = 0;
QtMessageHandler g_displayWatch = nullptr;
// Whether the caller has warned of the broken connection.
std::atomic<bool> g_warned = false;

// Passes every message on to the display watch, noting the caller's.
void noteCallerMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (static_cast<pid_t>(::syscall(SYS_gettid)) == g_caller)
        g_warned = true;
    g_displayWatch(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const char* way = argv[2];
    platform::shell::prepareDisplayConnection();
    QApplication application(argc, argv);
    const QString endFile = QString::fromLocal8Bit(argv[1]);
    platform::shell::onDisplayLost([endFile] {
        QFile file(endFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("ended\n");
    });
    g_displayWatch = qInstallMessageHandler(noteCallerMessage);
    QWidget window;
    window.show();
    application.processEvents();
    auto* display = application.nativeInterface<QNativeInterface::QX11Application>()->display();
    std::thread caller([display] {
        g_caller = static_cast<pid_t>(::syscall(SYS_gettid));
        // A round trip to the server, until the connection breaks.
        XWindowAttributes attributes;
        while (XGetWindowAttributes(display, DefaultRootWindow(display), &attributes) != 0)
            std::this_thread::yield();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    if (std::strcmp(way, "handles-events") == 0) {
        caller.detach();
        while (!g_warned)
            std::this_thread::yield();
    } else {
        caller.join();
    }
    return QApplication::exec();
}
