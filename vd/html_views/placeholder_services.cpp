// PLACEHOLDERS: see placeholder_services.h. No notification, lookup entry,
// favourite, desktop page or help page exists yet, so there is nothing to
// collect, build, save, redraw or open.
#include "vd/html_views/placeholder_services.h"

namespace vd::modBrowser {

void CreateDesktopNotifications() {}
void Startup_WebContent() {}
void URL_Save() {}
void ReadWebContent() {}
void DESKTOP_Update() {}

} // namespace vd::modBrowser

namespace vd::modHelp {

void INVOKE_Help(QWidget& /*form*/, const QString& /*topic*/) {}

} // namespace vd::modHelp
