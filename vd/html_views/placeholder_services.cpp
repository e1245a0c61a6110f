// PLACEHOLDERS: see placeholder_services.h. No notification, lookup entry
// or favourite exists yet, and no desktop page, so there is nothing to
// collect, build, save or redraw.
#include "vd/html_views/placeholder_services.h"

namespace vd::modBrowser {

void CreateDesktopNotifications() {}
void Startup_WebContent() {}
void URL_Save() {}
void ReadWebContent() {}
void DESKTOP_Update() {}

} // namespace vd::modBrowser
