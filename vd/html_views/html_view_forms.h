// The main views of the HTML views that the form helpers make by name.
#pragma once

#include <QString>

namespace vd::html_views {

// Registers how the view `name` is made when it is the desktop or the web
// view; false for any other name.
bool registerHtmlView(const QString& name);

} // namespace vd::html_views
