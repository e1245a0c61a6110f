// The splash window that stands on the screen while the program starts and
// shows the text of each start-up stage in lblInfo. Once tmrSplash is
// enabled it closes itself one second later.
#pragma once

#include "platform/ui/form.h"

class QLabel;
class QTimer;

namespace vd {

class CD_frmSplash : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmSplash();

    QLabel* lblInfo;
    QTimer* tmrSplash;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void tmrSplash_Timer();
};

} // namespace vd
