// vd_render_forms: draws any registered form or widget offscreen to a PNG
// file, so a reviewer can look at the program's windows without a display.
//
//   vd_render_forms --list
//   vd_render_forms <name> <file.png>      (or "all" <folder>)
#include "tests/tools/render_registry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

bool renderOne(const QString& name, const QString& file)
{
    std::unique_ptr<QWidget> widget(vd_tools::createRenderable(name));
    if (!widget) {
        std::fprintf(stderr, "Unknown form: %s\n", qPrintable(name));
        return false;
    }
    widget->show();
    QApplication::processEvents();
    // A widget marked busy (a page still loading) is waited for, within limits.
    QElapsedTimer waited;
    waited.start();
    while (widget->property("vdRenderBusy").toBool() && waited.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (waited.elapsed() > 0)
        QThread::msleep(300);
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    QApplication::processEvents();
    const bool saved = widget->grab().save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
    widget->close();
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine will not start its sandbox as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // A steady text cursor: the same scene gives the same picture every time.
    QApplication::setCursorFlashTime(0);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 1 && args[0] == QLatin1String("--list")) {
        for (const QString& name : vd_tools::renderableNames())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vd_render_forms --list | <name> <file.png> | all <folder>\n");
        return 2;
    }
    if (args[0] == QLatin1String("all")) {
        QDir().mkpath(args[1]);
        bool ok = true;
        for (const QString& name : vd_tools::renderableNames())
            ok = renderOne(name, QDir(args[1]).filePath(name + QStringLiteral(".png"))) && ok;
        return ok ? 0 : 1;
    }
    return renderOne(args[0], args[1]) ? 0 : 1;
}
