// Dialogs and owned windows on a real X server with a window manager: each
// is transient for its owner from its first show, so the window manager
// keeps it above the owner when the owner is clicked, and a blocking dialog
// that ended up under its owner is raised again by a click on the owner,
// though not by a click on a menu of ours open over it.
// The stacking order is read from the window manager
// (_NET_CLIENT_LIST_STACKING), the hints from the windows' properties.
#include "tests/platform/ui/x11/x11_session.h"

#include "platform/ui/form.h"
#include "platform/ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

using platform::ui::Form;
using platform::ui::MainWindow;

namespace {

// How long the window manager may take to map, stack or activate a window: a
// busy machine (the whole suite running at once) can take seconds.
constexpr int kWindowManagerWait = 20000;

QString idOf(const QWidget& window)
{
    return QStringLiteral("0x") + QString::number(window.winId(), 16);
}

// The window ids after the "#" of an xprop line ("... window id # 0x1, 0x2").
QList<quint64> windowIds(const QString& xpropLine)
{
    QList<quint64> ids;
    const qsizetype hash = xpropLine.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    for (const QString& part : xpropLine.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << part.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// Managed windows from the bottom of the stack to its top.
QList<quint64> stackingOrder()
{
    return windowIds(runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

quint64 transientFor(const QWidget& window)
{
    return windowIds(runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), idOf(window), QStringLiteral("WM_TRANSIENT_FOR")}))
        .value(0);
}

bool isAbove(const QWidget& upper, const QWidget& lower)
{
    const QList<quint64> order = stackingOrder();
    const qsizetype up = order.indexOf(upper.winId());
    const qsizetype down = order.indexOf(lower.winId());
    return up >= 0 && down >= 0 && up > down;
}

bool isManaged(const QWidget& window)
{
    return stackingOrder().contains(window.winId());
}

quint64 activeWindow()
{
    return windowIds(runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}))
        .value(0);
}

// A real click of the X server's pointer, as a user makes it.
void clickAt(QPoint screen)
{
    runX11Tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(screen.x()),
                                           QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Counts the button releases the X server delivers to this program. The
// window manager passes a click on to the window only after acting on it, so
// once the release has arrived its stacking for that click is done.
class ButtonReleases : public QAbstractNativeEventFilter {
public:
    ButtonReleases() { qApp->installNativeEventFilter(this); }
    ~ButtonReleases() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        // Qt takes the pointer through the input extension, whose events
        // come as generic ones; a core event where the extension is missing.
        constexpr quint16 kInputButtonRelease = 5;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_BUTTON_RELEASE
            || (kind == XCB_GE_GENERIC
                && reinterpret_cast<const xcb_ge_generic_event_t*>(event)->event_type == kInputButtonRelease))
            ++count;
        return false;
    }

    int count = 0;
};

// A point of the main window that no dialog covers.
constexpr QPoint kOnTheMainWindow(40, 400);

class WindowStacking : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!X11Session::skipReason().isEmpty())
            GTEST_SKIP() << X11Session::skipReason().toStdString();
        m_main = std::make_unique<MainWindow>();
        m_main->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*m_main); }, kWindowManagerWait));
        // A form hosted in the main window, as the toolbars and views are.
        m_hosted = std::make_unique<Form>(QStringLiteral("frmHosted"), Form::Placement::Hosted);
        m_hosted->Show();
        m_hosted->setGeometry(0, 0, 1280, 800);
    }

    void TearDown() override
    {
        m_hosted.reset();
        m_main.reset();
    }

    static std::unique_ptr<Form> dialog(const QString& name, QPoint at)
    {
        auto form = std::make_unique<Form>(name, Form::Placement::Window);
        form->setGeometry(QRect(at, QSize(300, 200)));
        return form;
    }

    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<Form> m_hosted;
};

// How a window comes up: as a dialog of the dialog pattern (the other forms
// disabled), as a modal window, or as a plug-in module's plain tool window.
struct Opening {
    const char* name;
    std::function<std::unique_ptr<QWidget>(Form& hosted)> open;
};

const Opening kOpenings[] = {
    {"dialog pattern",
     [](Form& hosted) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<Form>(QStringLiteral("frmTip"), Form::Placement::Window);
         form->setGeometry(900, 500, 300, 200);
         form->Show();
         hosted.setEnabled(false);
         return form;
     }},
    {"modal form",
     [](Form&) -> std::unique_ptr<QWidget> {
         auto form = std::make_unique<Form>(QStringLiteral("frmOptions"), Form::Placement::Window);
         form->setGeometry(490, 300, 300, 200);
         form->setWindowModality(Qt::ApplicationModal);
         form->Show();
         return form;
     }},
    {"module tool window",
     [](Form&) -> std::unique_ptr<QWidget> {
         auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
         window->setGeometry(900, 100, 260, 70);
         window->show();
         return window;
     }},
};

TEST_F(WindowStacking, every_window_is_transient_for_the_main_window_and_stays_above_it_when_the_main_window_is_clicked)
{
    for (const Opening& opening : kOpenings) {
        SCOPED_TRACE(opening.name);
        std::unique_ptr<QWidget> window = opening.open(*m_hosted);
        ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*window); }, kWindowManagerWait));
        EXPECT_EQ(transientFor(*window), m_main->winId()) << "the hint is there from the first show";
        ButtonReleases releases;
        clickAt(kOnTheMainWindow);
        ASSERT_TRUE(QTest::qWaitFor([&] { return releases.count > 0; }, kWindowManagerWait));
        EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(*window, *m_main); }, kWindowManagerWait))
            << "the window dropped below the main window";
        m_hosted->setEnabled(true);
        window.reset();
    }
}

// Window managers keep the full-screen main window above their panels only
// while the window with the focus is transient for it, not for one of its
// dialogs: a window opened from a dialog belongs to the main window too, and
// still comes up over the dialog; a modal one comes back up when the dialog
// under it is clicked.
TEST_F(WindowStacking, a_window_opened_from_a_dialog_belongs_to_the_main_window_and_stays_above_the_dialog)
{
    auto options = dialog(QStringLiteral("frmOptions"), {200, 200});
    options->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*options) && options->isActiveWindow(); }, kWindowManagerWait));
    auto box = dialog(QStringLiteral("frmBox"), {300, 300});
    box->setWindowModality(Qt::ApplicationModal);
    box->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*box); }, kWindowManagerWait));
    EXPECT_EQ(transientFor(*box), m_main->winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(*box, *options); }, kWindowManagerWait));
    clickAt(options->geometry().topLeft() + QPoint(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(*box, *options) && box->isActiveWindow(); }, kWindowManagerWait))
        << "the modal box stayed under the dialog it was opened from";
    box.reset();

    // A window without modality opened while a modal window is up belongs to
    // the modal window, the only one that takes input then.
    options->setWindowModality(Qt::ApplicationModal);
    options->Hide();
    options->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*options) && options->isActiveWindow(); }, kWindowManagerWait));
    auto tool = dialog(QStringLiteral("frmTool"), {300, 300});
    tool->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*tool); }, kWindowManagerWait));
    EXPECT_EQ(transientFor(*tool), options->winId());
}

TEST_F(WindowStacking, a_blocking_dialog_that_ended_under_its_owner_comes_back_up_when_the_owner_is_clicked)
{
    for (const Opening& opening : {kOpenings[0], kOpenings[1]}) {
        SCOPED_TRACE(opening.name);
        std::unique_ptr<QWidget> window = opening.open(*m_hosted);
        ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*window) && isAbove(*window, *m_main); }, kWindowManagerWait));
        // As under a window manager that ignores the hint: the dialog made a
        // plain window without an owner, the main window raised over it.
        runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), idOf(*window), QStringLiteral("-f"),
                                             QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("32a"),
                                             QStringLiteral("-set"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                                             QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
        runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), idOf(*window), QStringLiteral("-remove"),
                                             QStringLiteral("WM_TRANSIENT_FOR")});
        runX11Tool(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), idOf(*m_main)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return isAbove(*m_main, *window); }, kWindowManagerWait));
        clickAt(kOnTheMainWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return isAbove(*window, *m_main); }, kWindowManagerWait))
            << "the blocking dialog stayed hidden under the main window";
        m_hosted->setEnabled(true);
        window.reset();
    }
}

// The tray menu comes up over a modal window while another program is
// active. A click on its entry is the menu's: the window manager is not
// asked to bring the modal window up and activate it.
TEST_F(WindowStacking, a_click_on_a_menu_open_over_a_modal_window_leaves_the_modal_window_where_it_is)
{
    std::unique_ptr<QWidget> box = kOpenings[1].open(*m_hosted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(*box) && box->isActiveWindow(); }, kWindowManagerWait));
    QProcess other;
    other.start(QStringLiteral("xlogo"), {QStringLiteral("-geometry"), QStringLiteral("100x100+1100+50")});
    ASSERT_TRUE(other.waitForStarted());
    const quint64 otherId =
        runX11Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--class"),
                                               QStringLiteral("xlogo")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .value(0)
            .toULongLong();
    ASSERT_NE(otherId, 0u);
    runX11Tool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(otherId)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == otherId && !box->isActiveWindow(); },
                                kWindowManagerWait));

    QMenu menu;
    int chosen = 0;
    QAction* entry = menu.addAction(QStringLiteral("Restore"));
    QObject::connect(entry, &QAction::triggered, [&] { ++chosen; });
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    clickAt(menu.mapToGlobal(menu.actionGeometry(entry).center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen == 1; }, kWindowManagerWait)) << "the entry was not chosen";

    // The window manager reads this program's requests in order: once it
    // manages a window mapped after the click, it has read any request the
    // click made.
    QWidget probe(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    probe.setGeometry(1100, 600, 40, 40);
    probe.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(probe); }, kWindowManagerWait));
    EXPECT_EQ(activeWindow(), otherId) << "the click on the menu brought the modal window up";
    other.terminate();
    other.waitForFinished();
    m_hosted->setEnabled(true);
}

} // namespace
