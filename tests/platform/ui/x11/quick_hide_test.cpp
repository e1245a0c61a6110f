// A window taken back a moment after it was shown, before the window manager
// came to map it: icewm and jwm map it all the same, and it must then leave
// the screen again. Run under each of them too (see CMakeLists.txt).
#include "platform/ui/form.h"
#include "tests/platform/ui/x11/x11_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace {

bool viewable(const QWidget& window)
{
    return runX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())})
        .contains(QLatin1String("IsViewable"));
}

} // namespace

TEST(QuickHide, a_form_unloaded_as_soon_as_it_is_shown_leaves_the_screen)
{
    if (!X11Session::skipReason().isEmpty())
        GTEST_SKIP() << X11Session::skipReason().toStdString();
    // Under icewm and jwm from none to most of ten windows so taken back
    // stayed, by the moment; forty rounds catch it.
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << " under " << X11Session::windowManager().toStdString());
        platform::ui::Form notice(QStringLiteral("notice"), platform::ui::Form::Placement::Window);
        notice.resize(289, 58);
        notice.Show();
        // The requests to map and activate it reach the server, as when a
        // progress window's short work passes the event loop once.
        QCoreApplication::processEvents();
        ASSERT_TRUE(notice.Unload());
        // The window manager handles its requests in order: once a window
        // shown after the notice is mapped, it has dealt with the notice.
        QWidget after;
        after.resize(100, 100);
        after.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&after));
        EXPECT_FALSE(viewable(notice));
    }
}
