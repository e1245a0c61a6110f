// PLACEHOLDERS for the HTML views (desktop, web and help), which are not
// built yet: the notifications collected at start-up, the quote-page lookup
// table, the favourites, the desktop page and the help pages. Replaced when
// the HTML views land.
#pragma once

#include <QString>

class QWidget;

namespace vd::modBrowser {

// Start-up stage 7: collects the desktop notifications.
void CreateDesktopNotifications();
// Start-up stage 14: builds the quote-page lookup table.
void Startup_WebContent();
// Saves the favourites (part of saving all data).
void URL_Save();
// Rebuilds the quote-page lookup table of the current market.
void ReadWebContent();
// Regenerates the desktop page.
void DESKTOP_Update();

} // namespace vd::modBrowser

namespace vd::modHelp {

// Opens the help page of `form` (and `topic`) in the help desk. Does nothing
// until the help desk is built.
void INVOKE_Help(QWidget& form, const QString& topic);

} // namespace vd::modHelp
