// vd_render_forms: draws any registered form or widget offscreen to a PNG
// file, so a reviewer can look at the program's windows without a display.
//
//   vd_render_forms --list
//   vd_render_forms <name> <file.png>      (or "all" <folder>)
//   vd_render_forms --size 1280x800 <name> <file.png>
//   vd_render_forms [--size 1280x800] --check-text [name ...]
//
// --check-text draws every scene (or the named ones) for screens of 1024x768,
// 1280x800 and 1920x1080 (or the one given) and lists each label, button or
// grid header whose text does not fit its control; the exit status is 1 when
// there is one.
#include "tests/tools/forked_runs.h"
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
#include <QPixmap>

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
    vd_tools::settleScene();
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

// The program's own fonts and style, as its main sets them, and a steady
// text cursor: the same scene gives the same picture every time.
void useProgramLook()
{
    platform::ui::fonts::useProgramFonts();
    platform::ui::useProgramStyle();
    QApplication::setCursorFlashTime(0);
}

QString screenName(QSize screen) { return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()); }

// Each scene on each screen is checked in a process of its own, forked from
// this one before it has an application object (three at a time), so no
// scene sees what another left behind, and a scene that crashes or hangs is
// named as failed.
int checkText(int& argc, char** argv, QStringList names, const QList<QSize>& screens)
{
    if (names.isEmpty())
        names = vd_tools::renderableNames();
    struct Scene {
        QSize screen;
        QString name;
    };
    std::vector<Scene> scenes;
    std::vector<vd_tools::ForkedRun> runs;
    for (const QSize screen : screens) {
        for (const QString& name : names) {
            scenes.push_back({screen, name});
            runs.emplace_back().work = [&argc, argv, screen, name] {
                vd_tools::setSceneScreen(screen);
                QApplication app(argc, argv);
                useProgramLook();
                // The checking process ends as soon as it has its answer: what
                // the scene leaves to the application's teardown is not this
                // check's matter.
                const int status = reportCutTexts(name);
                std::fflush(nullptr);
                std::_Exit(status);
                return status;
            };
        }
    }
    constexpr int kParallel = 3;
    constexpr int kSceneTimeoutMs = 180000;
    int failed = 0;
    vd_tools::runForked(runs, kParallel, kSceneTimeoutMs, [&](const vd_tools::ForkedRun& run) {
        const Scene& scene = scenes[static_cast<std::size_t>(&run - runs.data())];
        std::fputs(run.output.c_str(), stdout);
        if (!run.exited || run.status != 0) {
            ++failed;
            if (!run.exited || run.status > 1)
                std::printf("%s %s: the scene crashed or did not finish\n", qPrintable(screenName(scene.screen)),
                            qPrintable(scene.name));
        }
        std::fflush(stdout);
    });
    std::printf("%d of %lld scene(s) cut text or failed, at %lld screen size(s)\n", failed,
                static_cast<long long>(runs.size()), static_cast<long long>(screens.size()));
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
    // The forked scene processes end without tearing it down.
    const QTemporaryDir scratch;
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    vd::setInstallationFolder(scratch.path());
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QList<QSize> screens{{1024, 768}, {1280, 800}, {1920, 1080}};
    if (args.size() > 2 && args[0] == QLatin1String("--size")) {
        const QSize screen = parsedSize(args[1]);
        if (screen.isEmpty()) {
            std::fprintf(stderr, "Not a screen size: %s\n", qPrintable(args[1]));
            return 2;
        }
        vd_tools::setSceneScreen(screen);
        screens = {screen};
        args = args.mid(2);
    }
    // The check forks its processes while this one has no thread of its own.
    if (!args.isEmpty() && args[0] == QLatin1String("--check-text"))
        return checkText(argc, argv, args.mid(1), screens);
    if (args.size() == 1 && args[0] == QLatin1String("--list")) {
        for (const QString& name : vd_tools::renderableNames())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vd_render_forms --list | [--size WxH] <name> <file.png> | [--size WxH] all <folder> | [--size WxH] --check-text [name ...]\n");
        return 2;
    }
    QApplication app(argc, argv);
    useProgramLook();
    vd_tools::setDrawingPictures(true);
    if (args[0] == QLatin1String("all")) {
        QDir().mkpath(args[1]);
        bool ok = true;
        for (const QString& name : vd_tools::renderableNames())
            ok = renderOne(name, QDir(args[1]).filePath(name + QStringLiteral(".png"))) && ok;
        return ok ? 0 : 1;
    }
    return renderOne(args[0], args[1]) ? 0 : 1;
}
