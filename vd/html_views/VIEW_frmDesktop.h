// The desktop view, main view 0: one browser, `Desktop`, filling the view
// and showing the generated page Data/HTML/Desktop.html. Its refresh chooses
// the template, has the page generated and shows it; a click on one of the
// page's links is read from the browser's report and opens what it names.
#pragma once

#include "platform/ui/form.h"
#include "vd/html_views/desktop_link.h"

#include <memory>

namespace platform::browser {
class WebBrowser;
}

namespace vd {

class VIEW_frmDesktop : public platform::ui::Form {
    Q_OBJECT
public:
    VIEW_frmDesktop();
    ~VIEW_frmDesktop() override;

    // The program's one desktop view, made on first use (not loaded).
    static VIEW_frmDesktop& instance();

    // Generates the page from the DesktopTemplate setting's template ("Template
    // Error" and "Default" when it is empty) and shows it.
    void DESKTOP_Update();
    // The browser fills the view.
    void Layout();

    platform::browser::WebBrowser& Desktop() const { return *m_desktop; }

    // What the links open: the program's subsystems unless a test set its own
    // (nullptr returns to the program's).
    void setLinkActions(std::unique_ptr<html_views::DesktopLinkActions> actions);

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Desktop_BeforeNavigate2(const QString& url);

    platform::browser::WebBrowser* m_desktop;
    std::unique_ptr<html_views::DesktopLinkActions> m_actions;
};

namespace html_views {
// Regenerates the desktop page when the desktop view is loaded; a view not
// loaded yet generates it when it loads.
void refreshDesktop();
} // namespace html_views

} // namespace vd
