// PLACEHOLDERS: see placeholder_services.h. No notification, lookup entry
// or favourite exists yet, so there is nothing to collect, build or save.
#include "vd/html_views/placeholder_services.h"

namespace vd::modBrowser {

void CreateDesktopNotifications() {}
void Startup_WebContent() {}
void URL_Save() {}

} // namespace vd::modBrowser
