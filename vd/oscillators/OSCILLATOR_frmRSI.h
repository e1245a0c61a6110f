// The options dialog of the relative strength index: the duration (2 to
// 32767) and the two extreme levels (0 to 100).
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmRSI : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmRSI";

    OSCILLATOR_frmRSI();

    // Shows the dialog from its defaults and answers the options text,
    // "14 days. Extremes, 30 & 70" or "CANCEL".
    static QString InvokeOscillator();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
