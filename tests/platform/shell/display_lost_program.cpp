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
//                         handles its events while the screens change;
//   writes-after-it-went  says "ready", waits until the server has closed
//                         the connection, writes to it until a write fails,
//                         as a flush of requests the toolkit had queued
//                         does, then handles its events.
// It starts with SIGPIPE's default action, as a session starts a program.
// What the end without a display runs asks the server for a property first,
// as a program's save may (a window's frame), then writes the file named on
// the command line.
#include "platform/shell/display_loss.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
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

// Waits until the server has closed the connection `fd`, then writes to it
// until a write fails (the first after the close may still be taken).
void writeAfterTheServerWent(int fd)
{
    pollfd closed = {fd, POLLRDHUP, 0};
    while (::poll(&closed, 1, -1) < 0 || !(closed.revents & (POLLRDHUP | POLLHUP | POLLERR)))
        closed.revents = 0;
    const char request[4] = {127, 0, 1, 0}; // no operation
    while (::write(fd, request, sizeof request) >= 0)
        std::this_thread::yield();
}

// Asks the server for a property of the window `root`, and lets the answer
// (none, on a broken connection) go.
void askAProperty(xcb_connection_t* connection, xcb_window_t root)
{
    const auto cookie = xcb_get_property(connection, 0, root, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 8);
    std::free(xcb_get_property_reply(connection, cookie, nullptr));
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
    std::signal(SIGPIPE, SIG_DFL);
    platform::shell::prepareDisplayConnection();
    QApplication application(argc, argv);
    const QString endFile = QString::fromLocal8Bit(argv[1]);
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    platform::shell::onDisplayLost([endFile, connection, root] {
        askAProperty(connection, root);
        QFile file(endFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("ended\n");
    });
    g_displayWatch = qInstallMessageHandler(noteCallerMessage);
    QWidget window;
    window.show();
    application.processEvents();
    if (std::strcmp(way, "screens-change") == 0) {
        sayReady(randrRequests(x11->connection()));
        return QApplication::exec();
    }
    if (std::strcmp(way, "writes-after-it-went") == 0) {
        sayReady();
        writeAfterTheServerWent(xcb_get_file_descriptor(x11->connection()));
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
