// The options dialog of stochastics: the %K and %D periods (3 to 32767),
// the two extreme levels (0 to 100) and the slow mode.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmStochastics : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmStochastics";

    OSCILLATOR_frmStochastics();

    // Shows the dialog from its defaults and answers the options text,
    // "Fast - %K Period, 21 days. %D Period, 3 days. Extremes, 30 & 70" (or
    // "Slow - ...") or "CANCEL".
    static QString InvokeOptions();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
