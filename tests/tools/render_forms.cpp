// vd_render_forms: draws any registered form or widget offscreen to a PNG
// file, so a reviewer can look at the program's windows without a display.
//
//   vd_render_forms --list
//   vd_render_forms <name> <file.png>      (or "all" <folder>)
//   vd_render_forms --size 1280x800 <name> <file.png>
//   vd_render_forms --check-text [name ...]
//
// --check-text draws every scene (or the named ones) for screens of 1024x768,
// 1280x800 and 1920x1080 and lists each label, button or grid header whose
// text does not fit its control; the exit status is 1 when there is one.
#include "tests/tools/render_registry.h"
#include "tests/tools/text_fit.h"

#include "platform/ui/program_fonts.h"
#include "platform/ui/program_style.h"
#include "vd/core/installation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QPixmap>
#include <QProcess>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

// The scene `name` shown and laid out; null when no scene has that name.
std::unique_ptr<QWidget> shownScene(const QString& name)
{
    std::unique_ptr<QWidget> widget(vd_tools::createRenderable(name));
    if (!widget) {
        std::fprintf(stderr, "Unknown form: %s\n", qPrintable(name));
        return nullptr;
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
    return widget;
}

bool renderOne(const QString& name, const QString& file)
{
    const std::unique_ptr<QWidget> widget = shownScene(name);
    if (!widget)
        return false;
    const bool saved = widget->grab().save(file, "PNG");
    if (!saved)
        std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
    widget->close();
    return saved;
}

// The cut texts of one scene on the scene screen, printed; 1 when there is
// one, 2 when there is no such scene.
int reportCutTexts(const QString& name)
{
    std::vector<vd_tools::CutText> cuts;
    auto collect = [&cuts](QWidget& widget) {
        for (vd_tools::CutText& cut : vd_tools::cutTexts(widget))
            cuts.push_back(std::move(cut));
    };
    const QSize screen = vd_tools::sceneScreen();
    vd_tools::setSceneInspector(collect);
    if (const std::unique_ptr<QWidget> widget = shownScene(name)) {
        collect(*widget);
        widget->close();
    } else {
        std::printf("%dx%d %s: no such scene\n", screen.width(), screen.height(), qPrintable(name));
        return 2;
    }
    vd_tools::setSceneInspector({});
    for (const vd_tools::CutText& cut : cuts)
        std::printf("%dx%d %s: %s\n", screen.width(), screen.height(), qPrintable(name),
                    qPrintable(vd_tools::describe(cut)));
    std::fflush(stdout);
    return cuts.empty() ? 0 : 1;
}

// Each scene on each screen is checked in a process of its own (three at a
// time), so no scene sees what another left behind, and a scene that crashes
// or hangs is named as failed.
int checkText(QStringList names)
{
    if (names.isEmpty())
        names = vd_tools::renderableNames();
    struct Run {
        QString screen;
        QString name;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> pending;
    for (const char* screen : {"1024x768", "1280x800", "1920x1080"})
        for (const QString& name : names)
            pending.push_back({QString::fromLatin1(screen), name, nullptr});
    constexpr int kParallel = 3;
    constexpr int kSceneTimeoutMs = 180000;
    int failed = 0;
    std::size_t next = 0;
    std::vector<Run*> running;
    while (next < pending.size() || !running.empty()) {
        while (next < pending.size() && static_cast<int>(running.size()) < kParallel) {
            Run& run = pending[next++];
            run.process = std::make_unique<QProcess>();
            run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            run.process->start(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--size"), run.screen, QStringLiteral("--check-scene"), run.name});
            running.push_back(&run);
        }
        Run* done = running.front();
        done->process->waitForFinished(kSceneTimeoutMs);
        if (done->process->state() != QProcess::NotRunning) {
            done->process->kill();
            done->process->waitForFinished();
        }
        std::fputs(done->process->readAllStandardOutput().constData(), stdout);
        if (done->process->exitStatus() != QProcess::NormalExit || done->process->exitCode() != 0) {
            ++failed;
            if (done->process->exitStatus() != QProcess::NormalExit || done->process->exitCode() > 1)
                std::printf("%s %s: the scene crashed or did not finish\n", qPrintable(done->screen),
                            qPrintable(done->name));
        }
        std::fflush(stdout);
        done->process.reset();
        running.erase(running.begin());
    }
    std::printf("%d of %lld scene(s) cut text or failed, at 3 screen sizes\n", failed,
                static_cast<long long>(pending.size()));
    return failed == 0 ? 0 : 1;
}

// "1280x800" as a size; an empty size when it is not one.
QSize parsedSize(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool wideOk = false;
    bool highOk = false;
    const QSize size(parts.value(0).toInt(&wideOk), parts.value(1).toInt(&highOk));
    return parts.size() == 2 && wideOk && highOk && size.isValid() ? size : QSize();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine will not start its sandbox as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The scenes' scratch folders lie in a scratch installation, as the
    // program's data folders lie in its own: the program writes nowhere else.
    const QTemporaryDir scratch;
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    vd::setInstallationFolder(scratch.path());
    QApplication app(argc, argv);
    // The program's own fonts and style, as its main sets them.
    platform::ui::fonts::useProgramFonts();
    platform::ui::useProgramStyle();
    // A steady text cursor: the same scene gives the same picture every time.
    QApplication::setCursorFlashTime(0);
    QStringList args = QApplication::arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--check-text"))
        return checkText(args.mid(1));
    if (args.size() > 2 && args[0] == QLatin1String("--size")) {
        const QSize screen = parsedSize(args[1]);
        if (screen.isEmpty()) {
            std::fprintf(stderr, "Not a screen size: %s\n", qPrintable(args[1]));
            return 2;
        }
        vd_tools::setSceneScreen(screen);
        args = args.mid(2);
    }
    // The checking process ends as soon as it has its answer: what the
    // scene leaves to the application's teardown is not this check's matter.
    if (args.size() == 2 && args[0] == QLatin1String("--check-scene"))
        std::_Exit(reportCutTexts(args[1]));
    if (args.size() == 1 && args[0] == QLatin1String("--list")) {
        for (const QString& name : vd_tools::renderableNames())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vd_render_forms --list | [--size WxH] <name> <file.png> | [--size WxH] all <folder> | --check-text [name ...]\n");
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
