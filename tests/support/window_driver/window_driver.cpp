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
// next step never comes before it. A step "!<function>" presses nothing: it
// calls the function <function>, without arguments, of a library preloaded
// beside the driver (a test's stand-in for the disk, which the step puts
// right), once the function is found. When VD_TEST_PRESS_LOG names a file, each step is
// appended to it ("pressed" or "passed over", a tab and the step) as it is
// pressed or passed over: given the file the
// program logs its boxes to, the log then tells which boxes each step
// brought, and a test can tell which step the program has reached.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>

#include <algorithm>

#include <memory>

#include <dlfcn.h>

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

// Appends the step to the press log, when there is one.
void logStep(const QString& step, const char* what = "pressed")
{
    QFile log(qEnvironmentVariable("VD_TEST_PRESS_LOG"));
    if (log.fileName().isEmpty() || !log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(QStringLiteral("%1\t%2\n").arg(QLatin1String(what), step).toUtf8());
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

// Double-clicks the cell at `row`, `column` (from 1) of the list `name` (the
// step `step`) as the user would: a click, then the double click of the
// same button; false while the list has no such cell.
bool doubleClickCell(const QString& step, const QString& name, int row, int column)
{
    QWidget* list = usableControl(name);
    auto* view = list ? list->findChild<QAbstractItemView*>() : nullptr;
    const QModelIndex index = view && view->model() ? view->model()->index(row - 1, column - 1) : QModelIndex();
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    logStep(step);
    leftClick(view->viewport(), at);
    sendLeftButton(view->viewport(), at, QEvent::MouseButtonDblClick);
    sendLeftButton(view->viewport(), at, QEvent::MouseButtonRelease);
    return true;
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

// Presses the control of one step; false while it cannot be pressed yet.
bool press(const QString& step)
{
    if (step.startsWith(QLatin1Char('!'))) {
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
        return doubleClickCell(step, step.left(at), cell.section(QLatin1Char(','), 0, 0).toInt(),
                               cell.section(QLatin1Char(','), 1, 1).toInt());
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
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(100);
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

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startPressing)
