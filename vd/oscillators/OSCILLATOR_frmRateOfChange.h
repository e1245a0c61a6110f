// The options dialog of the rate of change: the duration, 2 to 32767.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmRateOfChange : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmRateOfChange";

    OSCILLATOR_frmRateOfChange();

    // Shows the dialog from its defaults and answers the options text,
    // "<N> days" or "CANCEL".
    static QString InvokeOscillator();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
