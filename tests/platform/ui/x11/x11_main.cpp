// Main of the tests that need a real X server: starts a private Xvfb with a
// window manager and runs GoogleTest inside a QApplication on it. Where no X
// server can start, every test is skipped with the reason.
#include "tests/platform/ui/x11/x11_session.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstring>

namespace {

bool onlyListing(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    X11Session session;
    QString reason = QStringLiteral("the tests were only listed");
    if (!onlyListing(argc, argv) && session.start(1280, 800, reason)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        X11Session::skipReason() = QStringLiteral("No X server could start: ") + reason;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The tests then fail on their own first window, each saying which.
    if (X11Session::skipReason().isEmpty() && !session.waitUntilWindowsAreManaged(reason))
        qWarning("%s", qPrintable(reason));
    return RUN_ALL_TESTS();
}
