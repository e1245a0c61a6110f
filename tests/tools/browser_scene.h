// Scenes with a browser: the render tool waits for the page before it shoots.
#pragma once

#include "platform/browser/web_browser.h"

#include <QWidget>

namespace vd_tools {

// Marks `widget` busy until `browser` finishes its next load.
inline void busyUntilLoaded(QWidget* widget, platform::browser::WebBrowser& browser)
{
    widget->setProperty("vdRenderBusy", true);
    QObject::connect(&browser, &platform::browser::WebBrowser::DocumentComplete, widget,
                     [widget] { widget->setProperty("vdRenderBusy", false); });
}

} // namespace vd_tools
