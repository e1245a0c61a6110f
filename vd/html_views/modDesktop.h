// The desktop page: generated from a template of Data/HTML/TEMPLATE_Desktop/
// into Data/HTML/Desktop.html (desktop_page.h has the generated lists), and
// the task-bar routines of the full-screen interface.
#pragma once

#include "vd/html_views/desktop_page.h"

#include <QString>

#include <memory>
#include <optional>

namespace vd::modDesktop {

// Generates one page. A missing template is reported ("Access Error") and
// the old page stays; a template with neither file-kind marker is copied.
// The page replaces the old one atomically.
void PARSE_Html(const QString& templatePath, const QString& outputPath);
// The whole file, each byte one character of the system code page; none,
// and the user told why, when it cannot be read.
std::optional<QString> READ_Html(const QString& path);
// The text and a line break (CR LF), replacing the file atomically; when it
// cannot be written the user is told why and the old file stays.
void WRITE_Html(const QString& path, const QString& text);
// The template text with the list markers replaced from desktopSources().
QString GENERATECONTENT_Desktop(const QString& text);
// The hook for report templates: an empty text.
QString GENERATECONTENT_Report(const QString& text);

// The desktop's task bar belongs to another program and stays; instead the
// main window is kept above the desktop's panels while the program has the
// focus (Startmenu_Hide) and put back in the ordinary layer when the
// interface hides (Startmenu_Show). Ctrl+Alt+Delete cannot be touched by an
// application here: DisableCtrlAltDelete does nothing.
void Startmenu_Hide();
void Startmenu_Show();
void DisableCtrlAltDelete(bool disable);

// Where the page's lists come from: the program's subsystems, unless a test
// set its own in vd::htmlViews().DesktopSources.
html_views::DesktopSources& desktopSources();

} // namespace vd::modDesktop
