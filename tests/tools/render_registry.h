// Developer tool support: widgets that the render tool can draw offscreen to
// a PNG file, registered by name from any source file linked into the tool.
//
//   VD_RENDERABLE("msgbox-yesno") { auto* w = new CD_frmMsgbox; ...; return w; }
//
// The tool shows the widget offscreen, lets it lay out, and grabs it.
#pragma once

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

// A main view as the program shows it: inside a main window `width` x
// `height` pixels, `prepare` makes, loads and fills the view and returns it.
// The result is a picture of the shown view; the view and every other form
// instance are gone again afterwards.
QWidget* mainViewPicture(int width, int height, const std::function<QWidget&()>& prepare);

} // namespace vd_tools

#define VD_RENDERABLE_CONCAT2(a, b) a##b
#define VD_RENDERABLE_CONCAT(a, b) VD_RENDERABLE_CONCAT2(a, b)
#define VD_RENDERABLE(name)                                                                              \
    static QWidget* VD_RENDERABLE_CONCAT(vdRenderable_, __LINE__)();                                    \
    [[maybe_unused]] static const bool VD_RENDERABLE_CONCAT(vdRenderableRegistered_, __LINE__) =        \
        vd_tools::registerRenderable(QStringLiteral(name), &VD_RENDERABLE_CONCAT(vdRenderable_, __LINE__)); \
    static QWidget* VD_RENDERABLE_CONCAT(vdRenderable_, __LINE__)()
