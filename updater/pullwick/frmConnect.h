// The "Connecting" band shown while the update list downloads: it closes
// only when the program closes it; its "X" button ends the program.
#pragma once

#include "platform/ui/form.h"

class QPushButton;

namespace pullwick {

class frmConnect : public platform::ui::Form {
    Q_OBJECT
public:
    frmConnect();

    // Closes the window from the program.
    void ForceUnload();
    void btnCancel_Click();

    QPushButton* btnCancel = nullptr;

protected:
    void Form_QueryUnload(bool& cancel) override;

private:
    bool m_mayClose = false;
};

} // namespace pullwick
