// Test helper: a program whose X display goes away while a thread other than
// the main one talks to the X server (as the web views' drawing does). It
// shows a window, starts that thread, says "ready" on standard output and
// waits, without handling events, until the thread has met the broken
// connection and waits (for the main thread's end); it then lets the main
// thread handle its events. What the end without a display runs writes the
// file named on the command line.
#include "platform/shell/display_loss.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {

std::atomic<pid_t> g_caller = 0;
QtMessageHandler g_displayWatch = nullptr;
// Whether the caller has warned of the broken connection, and whether the
// display watch then let it return to the toolkit (which ends the process).
std::atomic<bool> g_warned = false;
std::atomic<bool> g_returnedToToolkit = false;

// Passes every message on to the display watch, noting the caller's.
void noteCallerMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool caller = static_cast<pid_t>(::syscall(SYS_gettid)) == g_caller;
    if (caller)
        g_warned = true;
    g_displayWatch(type, context, message);
    if (caller)
        g_returnedToToolkit = true;
}

// The system call the thread waits in, from /proc (-1 while it runs). Read
// without the toolkit, which may be ending on that thread.
long waitingIn(pid_t thread)
{
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/syscall";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    char text[32] = {};
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0 || text[0] < '0' || text[0] > '9')
        return -1;
    return std::strtol(text, nullptr, 10);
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
    g_displayWatch = qInstallMessageHandler(noteCallerMessage);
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
    // The main thread stays off the connection until the caller, having met
    // the broken connection, waits for it; should the display watch let the
    // caller go back to the toolkit, the toolkit ends the process there.
    while (!g_warned || waitingIn(g_caller) != SYS_futex) {
        if (g_returnedToToolkit)
            for (;;)
                ::pause();
        std::this_thread::yield();
    }
    return QApplication::exec();
}
