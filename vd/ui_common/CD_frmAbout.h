// The about box: the program's version over its picture, closed by lblExit,
// Escape or Enter, and dragged by its surface. Shown modally.
#pragma once

#include "platform/ui/form.h"

class QLabel;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

// The version text: major "." minor ".0." revision (1.4.0.48).
QString versionText(int major, int minor, int revision);

class CD_frmAbout : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmAbout();

    QLabel* lblVersion;
    platform::ui::ClickableLabel* lblExit;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;

private:
    void lblExit_Click();
};

} // namespace vd
