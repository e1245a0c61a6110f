// Test helper: a program whose X display goes away while a thread other than
// the main one talks to the X server (as the web views' drawing does). It
// shows a window, starts that thread, says "ready" on standard output and
// waits, without handling events, until the thread has met the broken
// connection and is waiting for the main thread; it then lets the main
// thread handle its events. What the end without a display runs writes the
// file named on the command line.
#include "platform/shell/display_loss.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

std::atomic<pid_t> g_caller = 0;

// The system call the thread waits in, from /proc (-1 while it runs).
long waitingIn(pid_t thread)
{
    QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(thread));
    if (!call.open(QIODevice::ReadOnly))
        return -1;
    bool number = false;
    const long value = QString::fromLatin1(call.readAll()).section(QLatin1Char(' '), 0, 0).toLong(&number);
    return number ? value : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    platform::shell::prepareDisplayConnection();
    QApplication application(argc, argv);
    const QString endFile = QString::fromLocal8Bit(argv[1]);
    platform::shell::onDisplayLost([endFile] {
        QFile file(endFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("ended\n");
    });
    QWidget window;
    window.show();
    application.processEvents();
    auto* display = application.nativeInterface<QNativeInterface::QX11Application>()->display();
    std::thread caller([display] {
        g_caller = static_cast<pid_t>(::syscall(SYS_gettid));
        // A round trip to the server, until the connection breaks.
        for (;;) {
            XSync(display, False);
            std::this_thread::yield();
        }
    });
    caller.detach();
    std::printf("ready\n");
    std::fflush(stdout);
    // The main thread stays off the connection until the caller waits for it.
    while (g_caller == 0 || waitingIn(g_caller) != SYS_clock_nanosleep)
        std::this_thread::yield();
    return QApplication::exec();
}
