// Developer tool support: widgets that the render tool can draw offscreen to
// a PNG file, registered by name from any source file linked into the tool.
//
//   VD_RENDERABLE("msgbox-yesno") { auto* w = new CD_frmMsgbox; ...; return w; }
//
// The tool shows the widget offscreen, lets it lay out, and grabs it.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vd_tools {

using RenderFactory = std::function<QWidget*()>;

bool registerRenderable(const QString& name, RenderFactory factory);
QStringList renderableNames();
// A new widget for `name`, owned by the caller; null when unknown.
QWidget* createRenderable(const QString& name);

// The screen a scene is drawn for (1024 x 768 unless set): scenes of the main
// interface, its views and its toolbars take their size from it.
QSize sceneScreen();
void setSceneScreen(QSize size);
// The view area of that screen: its width, its height less both toolbars.
QSize sceneViewArea();

// Scenes that draw live widgets into a picture hand each of them here first,
// so a checker set with setSceneInspector sees the widgets themselves.
using SceneInspector = std::function<void(QWidget&)>;
void setSceneInspector(SceneInspector inspector);
void inspectScene(QWidget& widget);

// Runs what the shown scene has left to do (layouts, deferred calls) until
// nothing is left. When the tool draws pictures it also gives what paints
// outside the event loop (the web engine) a moment to draw.
void settleScene();
void setDrawingPictures(bool drawing);

// A main view as the program shows it: inside a main window of the scene's
// screen size, `prepare` makes, loads and fills the view and returns it.
// The result is a picture of the shown view; the view and every other form
// instance are gone again afterwards.
QWidget* mainViewPicture(const std::function<QWidget&()>& prepare);

} // namespace vd_tools

#define VD_RENDERABLE_CONCAT2(a, b) a##b
#define VD_RENDERABLE_CONCAT(a, b) VD_RENDERABLE_CONCAT2(a, b)
#define VD_RENDERABLE(name)                                                                              \
    static QWidget* VD_RENDERABLE_CONCAT(vdRenderable_, __LINE__)();                                    \
    [[maybe_unused]] static const bool VD_RENDERABLE_CONCAT(vdRenderableRegistered_, __LINE__) =        \
        vd_tools::registerRenderable(QStringLiteral(name), &VD_RENDERABLE_CONCAT(vdRenderable_, __LINE__)); \
    static QWidget* VD_RENDERABLE_CONCAT(vdRenderable_, __LINE__)()
