// The forms of the HTML views that the form helpers make by name: the
// desktop, web and help-desk views and the quick-reference pane.
#pragma once

#include <QString>

namespace vd::html_views {

// Registers how the form `name` is made when it is one of those; false for
// any other name.
bool registerHtmlView(const QString& name);

} // namespace vd::html_views
