// Presses buttons in a program that a test starts, standing in for the
// user: preloaded into the program (LD_PRELOAD), it looks every tenth of a
// second for the next control that the environment variable VD_TEST_PRESS
// names, and once that control is shown and enabled, clicks it once. The
// names are separated by ";" and pressed in their order. A name is a
// control's object name (a push button, a tick box, or any other control,
// which gets a left click at its middle), or "<list>=<text>": the row of the
// list control <list> that shows <text>, clicked as the user would (of a
// text box, <text> typed into it in place of what it holds; of a drop-down
// list, its item <text> chosen), or
// "<name>[<index>]": the control of a control array whose "Index" is
// <index>, or "<list>@<row>,<column>": the cell of the list control <list>
// at that row and column (counted from 1, as the program's lists count
// them), double-clicked as the user would. A step that begins with "?" is pressed when it can be at the
// first tick after the step before it, and passed over otherwise (a row a
// list may not offer). A step "~<timer>" presses nothing: it waits until
// the timer <timer> of a shown window has fired and no longer runs (a run
// that a button starts on the timer's first tick has begun), so that the
// next step never comes before it. A step "^<file>" presses nothing: it
// waits until the file <file> (a path, or one relative to the program's
// working folder) exists, which a test makes once it has changed what the
// next steps meet (a refused place put right). A step ":<function>" presses nothing: it
// calls the function <function>, without arguments, of a library preloaded
// beside the driver (a test's stand-in for the disk, which the step puts
// right), once the function is found. When VD_TEST_PRESS_LOG names a file, each step is
// appended to it ("pressed" or "passed over", a tab and the step) as it is
// pressed or passed over: given the file the
// program logs its boxes to, the log then tells which boxes each step
// brought, and a test can tell which step the program has reached; every
// window shown is appended to it too ("shown", its class and its title,
// separated by tabs), the toolkit's own boxes, dialogs and menus among them.
// When VD_TEST_PAGE_LOG names a file, each finished load of a web view's
// page (the DocumentComplete of a platform::browser::WebBrowser, the failed
// ones too) is appended to it, steps or none ("loaded", a tab and the web
// view's object name): a test that clicks a page waits for its load.
// When VD_TEST_FOCUS_LOG names a file, each change of the program's focus
// window is appended to it ("focus", a tab and the X window's number, 0
// when none of the program's windows has the focus): a test that clicks a
// window waits until the program has taken the click. So is each change of
// the program's state ("state", a tab, "active" or "inactive"), told once
// the program has done what it does at that change, and each grab of the
// pointer that the program takes and gives up ("pointer", a tab, "held" or
// "free"): a click while the program holds the pointer reaches no other
// window, and a test clicks once the program has settled.
//
// A few steps reach what the program does not name: "*<name>" clicks what
// shows at the middle of the control <name>, as a pointer's click lands
// there (the page of a web view), and "+<name>" right-clicks it so;
// "<name>#<text>" presses nothing and waits until the control <name> shows
// <text> among its text (a page loaded, as its status line tells);
// "!menu=<name>" pops up the menu <name> at the pointer (the tray icon's
// right click); "%<list>@<row>,<column>" begins a drag from that cell of
// the list control <list> and holds it, the button never released (it
// counts as pressed once the drag is under way), and "&<name>" so drags
// what shows at the middle of the control <name> (a web view's page).
// "!box=<name>" plants a loop the program never enters itself: a timer then
// shows a toolkit message box titled "Planted Box" over the control <name>
// (a child of it, as a box of its form), whose loop runs until the box is
// answered. "!drawing-lock" stands in for the web engine's drawing thread,
// which holds the GL library's lock as it meets the X connection broken: a
// thread of the driver takes a lock and, holding it for good, waits until
// the program's X connection has broken, meets it with a request and warns
// as the toolkit does (the step counts as pressed once the lock is held);
// from the moment the connection has broken, the destruction of a drawn
// window's backing store (QBackingStore's destructor, replaced here and
// calling the toolkit's own) needs that lock, as it needs the GL library's.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <xcb/xcb.h>

namespace {

// The first shown and enabled control named `step` ("<name>" or
// "<name>[<index>]") in a shown window.
QWidget* usableControl(const QString& step)
{
    QString name = step;
    QVariant index;
    if (const qsizetype bracket = step.indexOf(QLatin1Char('[')); bracket > 0 && step.endsWith(QLatin1Char(']'))) {
        name = step.left(bracket);
        index = step.mid(bracket + 1).chopped(1).toInt();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWidget* control : window->findChildren<QWidget*>(name)) {
            if (control->isVisible() && control->isEnabled()
                && (!index.isValid() || control->property("Index") == index))
                return control;
        }
    }
    return nullptr;
}

// Appends `what`, a tab and `subject` as a line to the file the
// environment variable `logName` names, when it names one.
void appendToLog(const char* logName, const char* what, const QString& subject)
{
    QFile log(qEnvironmentVariable(logName));
    if (log.fileName().isEmpty() || !log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(QStringLiteral("%1\t%2\n").arg(QLatin1String(what), subject).toUtf8());
}

// Appends the step to the press log, when there is one.
void logStep(const QString& step, const char* what = "pressed")
{
    appendToLog("VD_TEST_PRESS_LOG", what, step);
}

// Sends the mouse event `type` of the left button at `at` of `target`.
void sendLeftButton(QWidget* target, QPoint at, QEvent::Type type)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void leftClick(QWidget* target, QPoint at)
{
    sendLeftButton(target, at, QEvent::MouseButtonPress);
    sendLeftButton(target, at, QEvent::MouseButtonRelease);
}

void rightClick(QWidget* target, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Presses the left button at `at` of `target` and moves the pointer from
// there by `steps` times the distance that begins a drag, the button held
// and never released.
void pressAndMoveAway(QWidget* target, QPoint at, int steps)
{
    sendLeftButton(target, at, QEvent::MouseButtonPress);
    for (int step = 1; step <= steps; ++step) {
        const QPoint moved = at + QPoint(step * (QApplication::startDragDistance() + 1), 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(moved), QPointF(target->mapToGlobal(moved)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }
}

// What shows at the middle of the control `name` (the deepest child there)
// and that middle in it; a null widget while there is no such control.
std::pair<QWidget*, QPoint> middleOf(const QString& name)
{
    QWidget* control = usableControl(name);
    if (!control)
        return {nullptr, QPoint()};
    const QPoint middle = control->rect().center();
    QWidget* target = control->childAt(middle);
    if (!target)
        target = control;
    return {target, target->mapFrom(control, middle)};
}

// Clicks, with `click`, what shows at the middle of the control `name`;
// false while there is no such control.
bool clickThrough(const QString& name, void (*click)(QWidget*, QPoint))
{
    const auto [target, at] = middleOf(name);
    if (!target)
        return false;
    click(target, at);
    return true;
}

// Drags what shows at the middle of the control `name` (the page of a web
// view) as the user does, once. A web page begins its drag some moments
// after the move, in a loop of its own: false until such a loop runs. The
// button is pressed only once for the step: a press again at the same place
// before the drag began counts as a double click, from which a page begins
// no drag. Once the drag runs the step is done, and the next such step
// presses anew.
bool dragThrough(const QString& name)
{
    static bool pressed = false;
    if (QThread::currentThread()->loopLevel() > 1) {
        pressed = false;
        return true;
    }
    if (!pressed) {
        const auto [target, at] = middleOf(name);
        if (target)
            pressAndMoveAway(target, at, 4);
        pressed = target != nullptr;
    }
    return false;
}

// Whether the control `name` shows `text` among its text.
bool showsText(const QString& name, const QString& text)
{
    QWidget* control = usableControl(name);
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().contains(text);
    return control && control->property("text").toString().contains(text);
}

// The menu `name`, shown or not; null while there is none.
QMenu* menuNamed(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->objectName() == name)
            return menu;
    }
    return nullptr;
}

// A toolkit box shown from a timer over the control `name`, outside every
// place of the program; false while there is no such control.
bool plantBox(const QString& name)
{
    QWidget* control = usableControl(name);
    if (!control)
        return false;
    QTimer::singleShot(0, control, [control] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Planted Box"),
                        QStringLiteral("A box the program did not show."), QMessageBox::Ok, control);
        box.exec();
    });
    return true;
}

// Logs every window as it is shown.
class ShownWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            const auto* window = static_cast<QWidget*>(watched);
            logStep(QStringLiteral("%1\t%2").arg(QLatin1String(window->metaObject()->className()),
                                                  window->windowTitle()),
                    "shown");
        }
        return false;
    }
};

// Clicks the row of the list `name` that shows `text` (the step `step`);
// false while there is none.
bool clickRow(const QString& step, const QString& name, const QString& text)
{
    QWidget* list = usableControl(name);
    auto* view = list ? list->findChild<QAbstractItemView*>() : nullptr;
    if (!view || !view->model())
        return false;
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            if (model.data(index).toString().trimmed() != text)
                continue;
            view->scrollTo(index);
            logStep(step);
            leftClick(view->viewport(), view->visualRect(index).center());
            return true;
        }
    }
    return false;
}

// The view of the list `name` scrolled to its cell at `row`, `column` (from
// 1), and the middle of that cell; a null view while there is no such cell
// or it is not shown (a hidden row has no place, and a click meant for it
// would land on the row at the view's top).
std::pair<QAbstractItemView*, QPoint> cellOf(const QString& name, int row, int column)
{
    QWidget* list = usableControl(name);
    auto* view = list ? list->findChild<QAbstractItemView*>() : nullptr;
    const QModelIndex index = view && view->model() ? view->model()->index(row - 1, column - 1) : QModelIndex();
    if (!index.isValid())
        return {nullptr, QPoint()};
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    if (!cell.isValid() || !view->viewport()->rect().contains(cell.center()))
        return {nullptr, QPoint()};
    return {view, cell.center()};
}

// Double-clicks the cell at `row`, `column` (from 1) of the list `name` (the
// step `step`) as the user would: a click, then the double click of the
// same button; false while the list has no such cell.
bool doubleClickCell(const QString& step, const QString& name, int row, int column)
{
    const auto [view, at] = cellOf(name, row, column);
    if (!view)
        return false;
    logStep(step);
    leftClick(view->viewport(), at);
    sendLeftButton(view->viewport(), at, QEvent::MouseButtonDblClick);
    sendLeftButton(view->viewport(), at, QEvent::MouseButtonRelease);
    return true;
}

// Begins a drag from the cell at `row`, `column` (from 1) of the list
// `name` as the user does: the left button pressed on it and the pointer
// moved with the button held, never released. False until the drag is
// under way (the pointer is grabbed for it).
bool dragFromCell(const QString& name, int row, int column)
{
    const auto [view, at] = cellOf(name, row, column);
    if (!view)
        return false;
    pressAndMoveAway(view->viewport(), at, 1);
    return QWidget::mouseGrabber() != nullptr;
}

// Types `text` into the text box `name` as the user would, over its whole
// text; false while there is none.
bool typeInto(const QString& name, const QString& text)
{
    auto* box = qobject_cast<QLineEdit*>(usableControl(name));
    if (!box)
        return false;
    box->setFocus();
    box->selectAll();
    box->insert(text);
    return true;
}

// Whether no timer named `name` of a shown window runs.
bool timerStopped(const QString& name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [&name](const QWidget* window) {
        const QList<QTimer*> timers = window->findChildren<QTimer*>(name);
        return window->isVisible()
               && std::any_of(timers.begin(), timers.end(), [](const QTimer* timer) { return timer->isActive(); });
    });
}

// Chooses the item `text` of the drop-down list `name` as the user would;
// false while there is none.
bool chooseIn(const QString& name, const QString& text)
{
    auto* list = qobject_cast<QComboBox*>(usableControl(name));
    const int item = list ? list->findText(text) : -1;
    if (item < 0)
        return false;
    list->setCurrentIndex(item);
    emit list->activated(item);
    return true;
}

// Calls the function `name` of a preloaded library; false while none is found.
bool callPreloaded(const QString& name)
{
    const auto function = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, name.toLatin1().constData()));
    if (!function)
        return false;
    function();
    return true;
}

// The lock the step "!drawing-lock" has a thread hold, and the program's X
// connection, once that thread holds it.
std::mutex g_drawingLock;
std::atomic<xcb_connection_t*> g_drawingConnection = nullptr;

// Waits until the server has gone from the other end of `connection`.
void awaitServerGone(xcb_connection_t* connection)
{
    pollfd hangUp{xcb_get_file_descriptor(connection), POLLRDHUP, 0};
    while (::poll(&hangUp, 1, -1) < 0 && errno == EINTR) {
    }
}

// Starts the thread that holds the drawing lock until the process ends, and
// returns once it holds it; false off X.
bool holdTheDrawingLock()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    std::promise<void> held;
    std::future<void> holding = held.get_future();
    std::thread([connection, held = std::move(held)]() mutable {
        // A request on the broken connection may write to a socket the
        // server has closed: the signal that brings stays with this thread.
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
        g_drawingLock.lock();
        g_drawingConnection = connection;
        held.set_value();
        awaitServerGone(connection);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        qWarning("The drawing thread met the broken X connection, holding the drawing lock.");
    }).detach();
    holding.wait();
    return true;
}

// The library's definition of `name`, after the driver's own.
template <typename Function>
Function nextDefinition(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The toolkit's destruction of a backing store, which the window's
// destructor calls: once the connection held under the drawing lock has
// broken, it takes that lock first.
extern "C" void destroyBackingStore(void* store) __asm__("_ZN13QBackingStoreD1Ev");
extern "C" void destroyBackingStore(void* store)
{
    static const auto toolkits = nextDefinition<void (*)(void*)>("_ZN13QBackingStoreD1Ev");
    xcb_connection_t* const connection = g_drawingConnection;
    std::unique_lock<std::mutex> drawing;
    if (connection && xcb_connection_has_error(connection) != 0)
        drawing = std::unique_lock(g_drawingLock);
    toolkits(store);
}

namespace {

// Presses the control of one step; false while it cannot be pressed yet.
bool press(const QString& step)
{
    if (step.startsWith(QLatin1Char('^'))) {
        if (!QFile::exists(step.mid(1)))
            return false;
        logStep(step);
        return true;
    }
    if (step.startsWith(QLatin1String("!box="))) {
        if (!plantBox(step.mid(5)))
            return false;
        logStep(step);
        return true;
    }
    if (step == QLatin1String("!drawing-lock")) {
        if (!holdTheDrawingLock())
            return false;
        logStep(step);
        return true;
    }
    if (step.startsWith(QLatin1String("!menu="))) {
        QMenu* menu = menuNamed(step.mid(6));
        if (!menu)
            return false;
        // Logged first: the menu is shown before its popup returns.
        logStep(step);
        menu->popup(QCursor::pos());
        return true;
    }
    if (step.startsWith(QLatin1Char('&'))) {
        if (!dragThrough(step.mid(1)))
            return false;
        logStep(step);
        return true;
    }
    if (step.startsWith(QLatin1Char('*')) || step.startsWith(QLatin1Char('+'))) {
        if (!clickThrough(step.mid(1), step.startsWith(QLatin1Char('*')) ? leftClick : rightClick))
            return false;
        logStep(step);
        return true;
    }
    if (const qsizetype hash = step.indexOf(QLatin1Char('#')); hash > 0) {
        if (!showsText(step.left(hash), step.mid(hash + 1)))
            return false;
        logStep(step);
        return true;
    }
    if (step.startsWith(QLatin1Char(':'))) {
        if (!callPreloaded(step.mid(1)))
            return false;
        logStep(step);
        return true;
    }
    if (step.startsWith(QLatin1Char('~'))) {
        if (!timerStopped(step.mid(1)))
            return false;
        logStep(step);
        return true;
    }
    if (const qsizetype equals = step.indexOf(QLatin1Char('=')); equals > 0) {
        if (typeInto(step.left(equals), step.mid(equals + 1)) || chooseIn(step.left(equals), step.mid(equals + 1))) {
            logStep(step);
            return true;
        }
        return clickRow(step, step.left(equals), step.mid(equals + 1));
    }
    // Text typed or a row's text may hold an "@": a cell only without "=".
    if (const qsizetype at = step.indexOf(QLatin1Char('@')); at > 0) {
        const QString cell = step.mid(at + 1);
        const int row = cell.section(QLatin1Char(','), 0, 0).toInt();
        const int column = cell.section(QLatin1Char(','), 1, 1).toInt();
        if (!step.startsWith(QLatin1Char('%')))
            return doubleClickCell(step, step.left(at), row, column);
        if (!dragFromCell(step.mid(1, at - 1), row, column))
            return false;
        logStep(step);
        return true;
    }
    QWidget* control = usableControl(step);
    if (!control)
        return false;
    logStep(step);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
    else
        leftClick(control, control->rect().center());
    return true;
}

void startPressing()
{
    const QStringList steps = qEnvironmentVariable("VD_TEST_PRESS").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Helper processes of the program (the web engine's) are no widget
    // programs and are left alone.
    if (steps.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!qEnvironmentVariableIsEmpty("VD_TEST_PRESS_LOG"))
        QCoreApplication::instance()->installEventFilter(new ShownWindows(QCoreApplication::instance()));
    // Where asked, the end of the application's loop is logged: what the
    // process does after it is the toolkit's and the web engine's ending.
    if (!qEnvironmentVariableIsEmpty("VD_TEST_LOG_LOOP_END"))
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { logStep(QStringLiteral("the application's loop"), "ended"); });
    auto* timer = new QTimer(QCoreApplication::instance());
    // A step every tenth of a second, or as often as VD_TEST_PRESS_INTERVAL_MS
    // says for a test whose every step waits for what it presses.
    bool given = false;
    const int interval = qEnvironmentVariableIntValue("VD_TEST_PRESS_INTERVAL_MS", &given);
    timer->setInterval(given && interval >= 0 ? interval : 100);
    auto next = std::make_shared<qsizetype>(0);
    // A press may run the message loop before it returns (a program that
    // starts again does): the ticks meanwhile press nothing.
    auto pressing = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, steps, next, pressing] {
        if (*pressing || *next == steps.size())
            return;
        *pressing = true;
        const QString& step = steps[*next];
        const bool optional = step.startsWith(QLatin1Char('?'));
        bool pressed = press(optional ? step.mid(1) : step);
        if (!pressed && optional) {
            logStep(step.mid(1), "passed over");
            pressed = true;
        }
        *pressing = false;
        if (pressed && ++*next == steps.size())
            timer->stop();
    });
    timer->start();
}

// Logs each finished load of a web view's page to the page log. A web view
// is known by its class's name, so that the driver needs no web engine: it
// gets its first children while it is built, before it can load anything.
class PageLoads : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->inherits("platform::browser::WebBrowser"))
            connect(watched, SIGNAL(DocumentComplete(bool)), this, SLOT(logLoad()), Qt::UniqueConnection);
        return false;
    }

private slots:
    void logLoad() { appendToLog("VD_TEST_PAGE_LOG", "loaded", sender()->objectName()); }
};

void startLoggingPageLoads()
{
    if (!qEnvironmentVariableIsEmpty("VD_TEST_PAGE_LOG") && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QCoreApplication::instance()->installEventFilter(new PageLoads(QCoreApplication::instance()));
}

void startLoggingFocus()
{
    if (qEnvironmentVariableIsEmpty("VD_TEST_FOCUS_LOG") || !qGuiApp)
        return;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [](QWindow* window) {
        appendToLog("VD_TEST_FOCUS_LOG", "focus", QString::number(window ? window->winId() : 0));
    });
    // Queued: told after the program's own handlers of the change have run.
    QObject::connect(
        qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp,
        [](Qt::ApplicationState state) {
            appendToLog("VD_TEST_FOCUS_LOG", "state",
                        QLatin1String(state == Qt::ApplicationActive ? "active" : "inactive"));
        },
        Qt::QueuedConnection);
}

} // namespace

// The program's grabs of the pointer, logged to the focus log: these
// definitions stand before the X library's, which they call.
extern "C" xcb_grab_pointer_reply_t* xcb_grab_pointer_reply(xcb_connection_t* connection,
                                                            xcb_grab_pointer_cookie_t cookie,
                                                            xcb_generic_error_t** error)
{
    using Reply = xcb_grab_pointer_reply_t* (*)(xcb_connection_t*, xcb_grab_pointer_cookie_t, xcb_generic_error_t**);
    xcb_grab_pointer_reply_t* reply = nextDefinition<Reply>("xcb_grab_pointer_reply")(connection, cookie, error);
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS)
        appendToLog("VD_TEST_FOCUS_LOG", "pointer", QStringLiteral("held"));
    return reply;
}

extern "C" xcb_void_cookie_t xcb_ungrab_pointer(xcb_connection_t* connection, xcb_timestamp_t time)
{
    using Ungrab = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_timestamp_t);
    const xcb_void_cookie_t cookie = nextDefinition<Ungrab>("xcb_ungrab_pointer")(connection, time);
    appendToLog("VD_TEST_FOCUS_LOG", "pointer", QStringLiteral("free"));
    return cookie;
}

Q_COREAPP_STARTUP_FUNCTION(startPressing)
Q_COREAPP_STARTUP_FUNCTION(startLoggingPageLoads)
Q_COREAPP_STARTUP_FUNCTION(startLoggingFocus)

#include "window_driver.moc"
