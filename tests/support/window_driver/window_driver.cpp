// Presses buttons in a program that a test starts, standing in for the
// user: preloaded into the program (LD_PRELOAD), it looks every tenth of a
// second for the next control that the environment variable VD_TEST_PRESS
// names, and once that control is shown and enabled, clicks it once. The
// names are separated by ";" and pressed in their order. A name is a
// control's object name (a push button, a tick box, or any other control,
// which gets a left click at its middle), "<list>=<text>": the row of the
// list control <list> that shows <text>, clicked as the user would, or
// "<box>:<text>": <text> typed into the text box <box> in place of what it
// held.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace {

// The first shown and enabled control of that name in a shown window.
QWidget* usableControl(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWidget* control : window->findChildren<QWidget*>(name)) {
            if (control->isVisible() && control->isEnabled())
                return control;
        }
    }
    return nullptr;
}

void leftClick(QWidget* target, QPoint at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Clicks the row of the list `name` that shows `text`; false while there is none.
bool clickRow(const QString& name, const QString& text)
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
            leftClick(view->viewport(), view->visualRect(index).center());
            return true;
        }
    }
    return false;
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

// Presses the control of one step; false while it cannot be pressed yet.
bool press(const QString& step)
{
    if (const qsizetype equals = step.indexOf(QLatin1Char('=')); equals > 0)
        return clickRow(step.left(equals), step.mid(equals + 1));
    if (const qsizetype colon = step.indexOf(QLatin1Char(':')); colon > 0)
        return typeInto(step.left(colon), step.mid(colon + 1));
    QWidget* control = usableControl(step);
    if (!control)
        return false;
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
        const bool pressed = press(steps[*next]);
        *pressing = false;
        if (pressed && ++*next == steps.size())
            timer->stop();
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startPressing)
