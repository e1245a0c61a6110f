/*
 * Holds a table from name to widget factory, together with the screen size, inspector and picture
 * flag that scenes share. Each sits in a function-local static made on first use, so registrations
 * run by static initialisers in other source files find the table ready, whatever order those
 * files initialise in. The tool lists names and creates widgets through the table, while scenes
 * read the shared settings as they are built and drawn.
 */
#include "tests/tools/render_registry.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QThread>

#include <map>

namespace vd_tools {
namespace {
std::map<QString, RenderFactory>& factories()
{
    static std::map<QString, RenderFactory> table;
    return table;
}

QSize& screenSize()
{
    static QSize size(1024, 768);
    return size;
}

SceneInspector& inspector()
{
    static SceneInspector current;
    return current;
}

bool& drawingPictures()
{
    static bool drawing = false;
    return drawing;
}

// Rounds of the event loop that a scene's work may take before it counts as
// never settling (a timer of no interval that runs for ever).
constexpr int kMostSettlingRounds = 10000;

// Both toolbars of the main interface are this many pixels high.
constexpr int kToolbarHeight = 27;
} // namespace

QSize sceneScreen() { return screenSize(); }
void setSceneScreen(QSize size) { screenSize() = size; }
// Two toolbars take 54 pixels, so the default 1024 x 768 screen leaves 1024 x 714.
QSize sceneViewArea() { return {screenSize().width(), screenSize().height() - 2 * kToolbarHeight}; }

void setDrawingPictures(bool drawing) { drawingPictures() = drawing; }

void settleScene()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The dispatcher is called directly because its processEvents reports whether it handled
    // anything; the first idle pass ends the loop.
    for (int round = 0; round < kMostSettlingRounds && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
    if (!drawingPictures())
        return;
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    QApplication::processEvents();
}

void setSceneInspector(SceneInspector check) { inspector() = std::move(check); }

void inspectScene(QWidget& widget)
{
    if (inspector())
        inspector()(widget);
}

bool registerRenderable(const QString& name, RenderFactory factory)
{
    // For a repeated name emplace keeps the first factory, and the result is false.
    return factories().emplace(name, std::move(factory)).second;
}

QStringList renderableNames()
{
    QStringList names;
    for (const auto& [name, factory] : factories())
        names << name;
    return names;
}

QWidget* createRenderable(const QString& name)
{
    const auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

QWidget* mainViewPicture(const std::function<QWidget&()>& prepare)
{
    QPixmap shot;
    {
        platform::ui::MainWindow window;
        window.setGeometry(QRect(QPoint(0, 0), sceneScreen()));
        QWidget& view = prepare();
        view.show();
        inspectScene(view);
        shot = view.grab();
        // The forms go while the main window still exists; the pixmap, declared outside the block,
        // outlives both.
        platform::ui::resetFormInstances();
    }
    auto* picture = new QLabel;
    picture->setPixmap(shot);
    picture->resize(shot.size());
    return picture;
}

} // namespace vd_tools
