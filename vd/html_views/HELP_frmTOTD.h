// The tip of the day: one tip page, chosen at random from the tip folder, in
// a small borderless window at the lower right of the screen. While it is up
// every other form is disabled. The user closes it, or excludes the tip so
// that it is not chosen again.
#pragma once

#include "platform/ui/form.h"


namespace platform::browser {
class WebBrowser;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class HELP_frmTOTD : public platform::ui::Form {
    Q_OBJECT
public:
    HELP_frmTOTD();
    ~HELP_frmTOTD() override;

    // The program's one tip window, made on first use (not loaded).
    static HELP_frmTOTD& instance();

    // The number in [0, 1) that picks the tip is drawn by
    // vd::htmlViews().TipDraw; without one, a generator reseeded from the
    // clock on every tip draws it uniformly. Tests put their own in.

    // Chooses a tip and shows it; with no tip nothing happens.
    void TOTD();

    platform::browser::WebBrowser& TipScreen() const { return *m_tipScreen; }
    // The file name of the tip on show.
    QString shownTip() const { return m_tip; }

    // Event handlers.
    void lblClose_Click();
    void lblExclude_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;

private:
    platform::browser::WebBrowser* m_tipScreen;
    platform::ui::ClickableLabel* m_lblClose;
    platform::ui::ClickableLabel* m_lblExclude;
    QString m_tip;
};

} // namespace vd
