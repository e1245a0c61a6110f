// The launcher Vendrel: applies downloaded update patches, or starts the
// main program when none waits. It reads no command line.
#include "updater/vendrel/modMain.h"

#include "platform/ui/platform_message_box.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrel"));
    try {
        vendrel::modMain::StartLauncher();
    } catch (const std::exception& error) {
        platform::ui::platformMessageBox(QString::fromUtf8(error.what()), QStringLiteral("Vendrel"));
        return 1;
    }
    return 0;
}
