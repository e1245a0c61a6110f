// Clicks on in-page anchors ("#...") never reach the engine's navigation
// check, so the browser could not report them before they happen. A script
// injected into every page (in its own world, so pages cannot see or undo it)
// listens for clicks before the page does and, for an anchor whose href starts
// with "#", starts a navigation to a private URL scheme that carries the
// page's address and the href exactly as the page holds it. The browser
// reports that navigation as the anchor's own and refuses it; the click's own
// default (the jump within the page) still runs.
//
// The scheme must be registered before the application object exists, and it
// has a handler on the profile: without one the engine blocks the navigation
// and blanks the page.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QWebEngineProfile;

namespace platform::browser {

// The private scheme's name.
QString anchorScheme();

// Registers the scheme with the engine. Runs before main() in every program
// that links the browser layer; calling it again does nothing.
void registerAnchorScheme();

// Installs the scheme's handler on `profile` once.
void installAnchorHandler(QWebEngineProfile& profile);

// The source of the script injected into every page.
QString anchorClickScript();

// The private address for a click on `href` in the page at `pageAddress`.
QUrl anchorBridgeUrl(const QString& pageAddress, const QString& href);

// For a private address: the address the anchor click stands for, the page's
// address without its fragment followed by the href as the page holds it.
// Nothing for any other address.
std::optional<QString> anchorNavigation(const QUrl& url);

} // namespace platform::browser
