// Test helper: a program whose X display goes away under it. It shows a
// window and, by the way named on the command line:
//   handles-events        starts a thread other than the main one that talks
//                         to the X server (as the web views' drawing does),
//                         says "ready", and waits, without handling events,
//                         until the thread has met the broken connection,
//                         then handles them;
//   waits-for-the-thread  starts that thread, says "ready", and waits for it
//                         to end (as the toolkit waits for its drawing
//                         thread), then handles its events;
//   screens-change        says "ready" and RandR's request number, and
//                         handles its events while the screens change.
// What the end without a display runs writes the file named on the command
// line.
#include "platform/shell/display_loss.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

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

// The request number of RandR on the server, or -1.
int randrRequests(xcb_connection_t* connection)
{
    const auto cookie = xcb_query_extension(connection, 5, "RANDR");
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const int major = reply && reply->present ? reply->major_opcode : -1;
    std::free(reply);
    return major;
}

void sayReady(int randr = -1)
{
    if (randr >= 0)
        std::printf("ready %d\n", randr);
    else
        std::printf("ready\n");
    std::fflush(stdout);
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
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (std::strcmp(way, "screens-change") == 0) {
        sayReady(randrRequests(x11->connection()));
        return QApplication::exec();
    }
    Display* display = x11->display();
    std::thread caller([display] {
        g_caller = static_cast<pid_t>(::syscall(SYS_gettid));
        // A round trip to the server, until the connection breaks.
        XWindowAttributes attributes;
        while (XGetWindowAttributes(display, DefaultRootWindow(display), &attributes) != 0)
            std::this_thread::yield();
    });
    sayReady();
    if (std::strcmp(way, "handles-events") == 0) {
        caller.detach();
        while (!g_warned)
            std::this_thread::yield();
    } else {
        caller.join();
    }
    return QApplication::exec();
}
