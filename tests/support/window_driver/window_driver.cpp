// Presses a button in a program that a test starts, standing in for the
// user: preloaded into the program (LD_PRELOAD), it looks every tenth of a
// second for a visible button whose object name the environment variable
// VD_TEST_PRESS gives, and clicks it once.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

QPushButton* visibleButton(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto* button = window->findChild<QPushButton*>(name); button && button->isVisible())
            return button;
    }
    return nullptr;
}

void startPressing()
{
    const QString name = qEnvironmentVariable("VD_TEST_PRESS");
    // Helper processes of the program (the web engine's) are no widget
    // programs and are left alone.
    if (name.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name] {
        if (QPushButton* button = visibleButton(name)) {
            timer->stop();
            button->click();
        }
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startPressing)
