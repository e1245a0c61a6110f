// The bottom toolbar: the bar across the bottom of the interface with the
// about, quick-reference, options, minimise and quit buttons on the left and
// the address box, a status picture and the clock on the right. Its clock
// timer drives the minute schedule, also while the interface is hidden; a
// second timer puts the bar back at the bottom when the screen changed.
#pragma once

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class TOOLBAR_frmBottom : public platform::ui::Form {
    Q_OBJECT
public:
    static constexpr int kHeight = 405;
    static constexpr int kClockInterval = 1000;
    static constexpr int kCheckBottomInterval = 3000;

    TOOLBAR_frmBottom();
    ~TOOLBAR_frmBottom() override;

    // The program's one bottom toolbar, made and loaded on first use.
    static TOOLBAR_frmBottom& instance();
    static TOOLBAR_frmBottom* existing();
    static void registerForm();

    // Lays the toolbar out for the current screen size.
    void Layout();

    platform::ui::ClickableLabel& lblAbout() const { return *m_lblAbout; }
    platform::ui::ClickableLabel& lblQuickReference() const { return *m_lblQuickReference; }
    platform::ui::ClickableLabel& lblOptions() const { return *m_lblOptions; }
    platform::ui::ClickableLabel& lblMinimise() const { return *m_lblMinimise; }
    platform::ui::ClickableLabel& lblQuit() const { return *m_lblQuit; }
    QLineEdit& txtURL() const { return *m_txtURL; }
    QLabel& picStatus() const { return *m_picStatus; }
    platform::ui::ClickableLabel& lblClock() const { return *m_lblClock; }
    QTimer& tmrClock() const { return *m_tmrClock; }
    QTimer& tmrCheckBottom() const { return *m_tmrCheckBottom; }
    bool clockShowsDate() const { return m_clockShowsDate; }

    // Event handlers.
    void lblAbout_Click();
    void lblQuickReference_Click();
    void lblOptions_Click();
    void lblMinimise_Click();
    void lblQuit_Click();
    void lblClock_Click();
    void txtURL_KeyUp(int keyCode);
    void tmrClock_Timer();
    void tmrCheckBottom_Timer();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString clockText(bool date) const;

    QWidget* m_picBottomLeft = nullptr;
    platform::ui::ClickableLabel* m_lblAbout = nullptr;
    platform::ui::ClickableLabel* m_lblQuickReference = nullptr;
    platform::ui::ClickableLabel* m_lblOptions = nullptr;
    platform::ui::ClickableLabel* m_lblMinimise = nullptr;
    platform::ui::ClickableLabel* m_lblQuit = nullptr;
    QWidget* m_picBottomRight = nullptr;
    QLineEdit* m_txtURL = nullptr;
    QLabel* m_picStatus = nullptr;
    platform::ui::ClickableLabel* m_lblClock = nullptr;
    QTimer* m_tmrClock = nullptr;
    QTimer* m_tmrCheckBottom = nullptr;
    bool m_clockShowsDate = false;
};

} // namespace vd
