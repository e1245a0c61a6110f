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

    // The dialog's checks on entries typed in the order of its boxes, and
    // its message for entries that fail them.
    static bool accepts(const QStringList& typed);
    static QString refusal(const QStringList& typed);
    // "" when the dialog would accept the values an options text holds
    // (one read from a chart set), else the dialog's message.
    static QString refusalOf(const QString& options);

protected:
    bool entriesPass() const override;
    QString refusalMessage() const override;
};

} // namespace vd
