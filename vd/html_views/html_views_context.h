// The shared state of the HTML views: the favourites with the grid that
// shows them, the web-content lookup table, the desktop's notifications and
// the sources its page is made from, the draw that picks the tip of the day,
// the open favourite dialogs and the guard that keeps the desktop's panels
// below the interface. One context, reached through
// vd::htmlViews(), reset as a whole by tests.
#pragma once

#include "platform/shell/desktop_panels.h"
#include "vd/html_views/clsNotifications.h"
#include "vd/html_views/desktop_page.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/modBrowser.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace platform::grid {
class Grid;
}

namespace vd {

class WEB_frmAddURL;
class WEB_frmEditURL;

struct HtmlViewsContext {
    // The favourites headings in the order the favourites grid shows them.
    QList<html_views::FavouriteHeading> Favourites;
    // The grid that stands in for the web view's favourites grid; none for the view's own.
    platform::grid::Grid* FavouritesGrid = nullptr;
    // Heading files the last load left out, because the grid could not hold
    // their links or they could not be read: saves keep them as they are.
    QStringList RefusedFavouriteFiles;
    // The web-content lookup table, entries 1 to n as elements 0 to n - 1.
    QList<modBrowser::WebContentEntry> WebContent;
    // The desktop's notifications, made at start-up; none before.
    std::unique_ptr<html_views::clsNotifications> Notifications;
    // What the desktop page is made from; the installed files until another is set.
    std::unique_ptr<html_views::DesktopSources> DesktopSources;
    // The draw in [0, 1) that picks the tip of the day; none for one seeded from the clock.
    std::function<double()> TipDraw;
    // The favourite dialogs that are open; null when closed.
    QPointer<WEB_frmAddURL> AddUrlDialog;
    QPointer<WEB_frmEditURL> EditUrlDialog;
    // Made when the interface first hides the start menu; none before.
    std::unique_ptr<platform::shell::PanelGuard> PanelGuard;

    void reset() { *this = HtmlViewsContext{}; }
};

HtmlViewsContext& htmlViews();

} // namespace vd
