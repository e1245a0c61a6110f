// The options dialog of the standard deviation: the duration, 2 to 32767.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmStandardDeviation : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmStandardDeviation";

    OSCILLATOR_frmStandardDeviation();

    // Shows the dialog from its defaults and answers the options text,
    // "<N> days." or "CANCEL".
    static QString InvokeOscillator();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
