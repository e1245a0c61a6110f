// The options dialog of the average true range: the duration, 2 to 32767.
#pragma once

#include "vd/oscillators/oscillator_dialog.h"

namespace vd {

class OSCILLATOR_frmAvgTrueRange : public OscillatorDialog {
public:
    static constexpr const char* kFormName = "OSCILLATOR_frmAvgTrueRange";

    OSCILLATOR_frmAvgTrueRange();

    // Shows the dialog from its defaults and answers the options text,
    // "<N> days" or "CANCEL".
    static QString InvokeOptions();

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
