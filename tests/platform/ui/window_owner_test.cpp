// A window blocked by a modal one brings the modal one up when it is
// activated: the window manager is asked once to activate it, however many
// widgets the blocked window holds (each of them is told of the activation).
#include "platform/ui/window_owner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <map>

#include <dlfcn.h>

namespace {

// The activation requests of each window, as the window manager would get them.
std::map<const QWindow*, int>& activationRequests()
{
    static std::map<const QWindow*, int> requests;
    return requests;
}

} // namespace

// Every request of the toolkit's widgets to activate a window passes here
// (exported from the test program, it stands before the toolkit's own).
extern "C" void _ZN7QWindow15requestActivateEv(QWindow* window)
{
    using Request = void (*)(QWindow*);
    ++activationRequests()[window];
    reinterpret_cast<Request>(::dlsym(RTLD_NEXT, "_ZN7QWindow15requestActivateEv"))(window);
}

namespace {

TEST(WindowOwnership, a_blocked_window_activated_asks_once_to_activate_the_modal_window_over_it)
{
    platform::ui::WindowOwnership::install();
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    for (int label = 0; label < 12; ++label)
        layout->addWidget(new QLabel(QStringLiteral("label %1").arg(label), &owner));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QDialog modal(&owner);
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));

    activationRequests().clear();
    owner.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activationRequests()[modal.windowHandle()] > 0; }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    EXPECT_EQ(activationRequests()[modal.windowHandle()], 1);
}

} // namespace
