// The options dialog of Williams %R: the duration (2 to 32767) and the two
// extreme levels (-100 to 0).
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmWilliamsR : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmWilliamsR";

    OSCILLATOR_frmWilliamsR();

    // Shows the dialog from its defaults and answers the options text,
    // "14 days. Extremes, -80 & -20" or "CANCEL".
    static QString InvokeOptions();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
