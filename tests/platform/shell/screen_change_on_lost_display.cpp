// Test helper: a program on X whose screens may change. It shows a window,
// says "ready" and RandR's request number on standard output, and handles
// its events. What the end without a display runs writes the file named on
// the command line.
#include "platform/shell/display_loss.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

namespace {

// The request number of RandR on the server, or -1.
int randrRequests(xcb_connection_t* connection)
{
    const auto cookie = xcb_query_extension(connection, 5, "RANDR");
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const int major = reply && reply->present ? reply->major_opcode : -1;
    std::free(reply);
    return major;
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
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const int major = randrRequests(connection);
    if (major < 0)
        return 4;
    std::printf("ready %d\n", major);
    std::fflush(stdout);
    return QApplication::exec();
}
