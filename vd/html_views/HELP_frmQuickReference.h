// The quick-reference pane: a narrow pane at the right edge of the screen,
// between the toolbars, with a short page about the main view on display.
// Its pages carry two links of their own: one closes the pane, the other
// opens the view's full page in the help desk.
#pragma once

#include "platform/ui/form.h"

namespace platform::browser {
class WebBrowser;
}

namespace vd {

class HELP_frmQuickReference : public platform::ui::Form {
    Q_OBJECT
public:
    HELP_frmQuickReference();
    ~HELP_frmQuickReference() override;

    // The program's one pane, made on first use (not loaded).
    static HELP_frmQuickReference& instance();

    // Shows the page of main view `View`; any other value does nothing.
    Q_INVOKABLE void HELP_AutoNavigate(int View);
    // Places the pane at the right edge between the toolbars; a step that
    // fails is skipped.
    void QR_Resize();

    platform::browser::WebBrowser& QuickRef() const { return *m_quickRef; }

    // A link of the page is about to be followed.
    void QuickRef_BeforeNavigate2(const QString& url);

protected:
    void Form_Load() override;

private:
    platform::browser::WebBrowser* m_quickRef;
};

} // namespace vd
