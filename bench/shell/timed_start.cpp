/*
 * Two halves of one timed start. timedStart runs the given program again with --start and a
 * folder; in that process startWhenAsked recognises the arguments and startProgram does the work,
 * handing the time back through the file both halves name with elapsedFile. main has to call
 * startWhenAsked before it creates an application object, because startProgram builds a
 * QApplication itself.
 */
#include "bench/shell/timed_start.h"

#include "bench/support/child_process.h"
#include "bench/support/fresh_process_steps.h"
#include "platform/ui/main_window.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/installation.h"
#include "vd/shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace vd::bench {

namespace {

QString elapsedFile(const QString& root) { return root + QStringLiteral("/elapsed.txt"); }

int startProgram(int argc, char* argv[], const QString& root)
{
    // Qt reads the platform when the QApplication is built, so this has to be set before `app`.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine will not start its sandbox as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("VENDREL_REGISTRY", QFile::encodeName(root + "/registry.reg"));
    QDir().mkpath(root + "/runtime");
    // The XDG rules want a runtime folder that its owner alone can enter, mode 0700.
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
    QApplication app(argc, argv);
    platform::ui::modalSeam().answerFromLog(root + "/boxes.log");
    vd::setInstallationFolder(root);
    platform::ui::MainWindow window;
    window.setGeometry(0, 0, 1280, 1024);
    QElapsedTimer timer;
    // Started after the application and the window exist, so that neither counts.
    timer.start();
    vd::modMain::Main();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!writeElapsed(elapsedFile(root), ms))
        return 1;
    // _Exit flushes no buffers and runs no destructors.
    std::fflush(nullptr);
    std::_Exit(0); // the program would now run its event loop
}

} // namespace

double timedStart(const std::string& program, const QString& root)
{
    return runTimedChild({program, "--start", QFile::encodeName(root).toStdString()}, currentEnvironment(),
                         elapsedFile(root));
}

bool compareStarts(const std::string& program, const QString& larger, const QString& smaller,
                   const std::string& label, int pairs, double most)
{
    if (timedStart(program, larger) < 0 || timedStart(program, smaller) < 0)
        return false;
    // A ratio above `most` still gives true; a failed start alone is negative.
    return runAlternatingPairs(
               label.c_str(), pairs, [&] { return timedStart(program, larger); },
               [&] { return timedStart(program, smaller); }, most)
           >= 0;
}

int startWhenAsked(int argc, char* argv[])
{
    if (argc != 3 || std::string(argv[1]) != "--start")
        return -1;
    return startProgram(argc, argv, QFile::decodeName(argv[2]));
}

} // namespace vd::bench
