// The options dialog of the trend deviation: the duration, 2 to 32767.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmTrendDev : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmTrendDev";

    OSCILLATOR_frmTrendDev();

    // Shows the dialog from its defaults and answers the options text,
    // "<N> days." or "CANCEL".
    static QString InvokeOptions();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
